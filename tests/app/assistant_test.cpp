#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QThread>
#include <atomic>
#include <chrono>

#include "app/ai/anthropic/anthropic.h"
#include "app/ai/openai/openai.h"
#include "app/ai/prompt.h"
#include "app/assistant.h"
#include "environment_guard.h"
#include "local_http_server.h"
#include "platform/task_runner.h"
#include "studio_window.h"

using namespace tarvex;
using test::EnvironmentGuard;
using test::FakeHttpReply;
using test::FakeHttpRequest;
using test::LocalHttpServer;

namespace {

const QByteArray kAnthropicKey = "sk-ant-test-0123";
const QByteArray kOpenAIKey = "sk-openai-test-4567";

FakeHttpReply json(int status, const QByteArray &body, int delayMs = 0) {
  FakeHttpReply reply;
  reply.status = status;
  reply.body = body;
  reply.delayMs = delayMs;
  return reply;
}

class AssistantServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    server.route("POST", "/v1/messages", [](const FakeHttpRequest &) {
      return json(200, R"({"id":"msg_1","type":"message","role":"assistant",)"
                       R"("content":[{"type":"text","text":"From Anthropic."},{"type":"text","text":"second"}]})");
    });
    server.route("POST", "/v1/chat/completions", [](const FakeHttpRequest &) {
      return json(200, R"({"id":"c1","choices":[{"index":0,"message":{"role":"assistant","content":"From OpenAI."}},)"
                       R"({"index":1,"message":{"role":"assistant","content":"second"}}]})");
    });
  }
  app::ai::ServiceConfig anthropicConfig() const { return {server.baseUrl()}; }
  app::ai::ServiceConfig openaiConfig() const { return {server.baseUrl() + "/v1"}; }
  // The environment of runPrompt: both services on the fake server, and the keys given.
  EnvironmentGuard services(const QByteArray &anthropicKey, const QByteArray &openaiKey) const {
    return EnvironmentGuard({{"ANTHROPIC_BASE_URL", server.baseUrl().toUtf8()},
                             {"OPENAI_BASE_URL", (server.baseUrl() + "/v1").toUtf8()},
                             {"ANTHROPIC_API_KEY", anthropicKey},
                             {"OPENAI_KEY", openaiKey}});
  }

  LocalHttpServer server;
};

TEST_F(AssistantServicesTest, AnthropicRequestHasExactlyTheFieldsAndTheKeyInItsHeader) {
  const app::ai::PromptReply reply =
      app::ai::anthropic::RunPrompt(kAnthropicKey, "  Make an app.\n", "\tA list of notes\n\n", anthropicConfig());
  ASSERT_FALSE(reply.error.failed()) << reply.error.message().toStdString();
  EXPECT_EQ(reply.text, "From Anthropic.");

  ASSERT_EQ(server.requestCount(), 1);
  const FakeHttpRequest seen = server.requests().first();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.path, "/v1/messages");
  EXPECT_EQ(seen.body, R"({"max_tokens":1024,"messages":[{"content":[{"text":"Make an app.\n\nA list of notes",)"
                       R"("type":"text"}],"role":"user"}],"model":"claude-3-5-sonnet-latest"})");
  EXPECT_EQ(seen.header("X-Api-Key"), kAnthropicKey);
  EXPECT_EQ(seen.header("anthropic-version"), "2023-06-01");
  EXPECT_EQ(seen.header("Content-Type"), "application/json");
  EXPECT_EQ(seen.headerCount("Authorization"), 0);
}

TEST_F(AssistantServicesTest, OpenAIRequestHasExactlyTheFieldsAndTheKeyInItsHeader) {
  const app::ai::PromptReply reply =
      app::ai::openai::RunPrompt(kOpenAIKey, "", "Explain \"this\" caf\u00e9", openaiConfig());
  ASSERT_FALSE(reply.error.failed()) << reply.error.message().toStdString();
  EXPECT_EQ(reply.text, "From OpenAI.");

  ASSERT_EQ(server.requestCount(), 1);
  const FakeHttpRequest seen = server.requests().first();
  EXPECT_EQ(seen.path, "/v1/chat/completions");
  EXPECT_EQ(seen.body, QByteArray(R"({"messages":[{"content":"\n\nExplain \"this\" caf)") + "\xc3\xa9" +
                           R"(","role":"user"}],"model":"gpt-3.5-turbo"})");
  EXPECT_EQ(seen.header("Authorization"), "Bearer " + kOpenAIKey);
  EXPECT_EQ(seen.header("Content-Type"), "application/json");
  EXPECT_EQ(seen.headerCount("X-Api-Key"), 0);
}

TEST_F(AssistantServicesTest, RepliesWithoutContentBlocksOrChoicesAreEmptyWithoutError) {
  LocalHttpServer empty;
  ASSERT_TRUE(empty.start());
  empty.route("POST", "/v1/messages", [](const FakeHttpRequest &) { return json(200, R"({"content":[]})"); });
  empty.route("POST", "/v1/chat/completions", [](const FakeHttpRequest &) { return json(200, R"({"choices":[]})"); });

  const app::ai::PromptReply a = app::ai::anthropic::RunPrompt(kAnthropicKey, "", "x", {empty.baseUrl()});
  EXPECT_FALSE(a.error.failed()) << a.error.message().toStdString();
  EXPECT_EQ(a.text, "");
  const app::ai::PromptReply o = app::ai::openai::RunPrompt(kOpenAIKey, "", "x", {empty.baseUrl() + "/v1"});
  EXPECT_FALSE(o.error.failed()) << o.error.message().toStdString();
  EXPECT_EQ(o.text, "");
  EXPECT_EQ(empty.requestCount(), 2);
}

TEST_F(AssistantServicesTest, ServiceErrorsAreReturnedAsPlainTextWithoutTheKey) {
  LocalHttpServer failing;
  ASSERT_TRUE(failing.start());
  failing.route("POST", "/v1/messages", [](const FakeHttpRequest &) {
    return json(401, R"({"type":"error","error":{"type":"authentication_error","message":"invalid x-api-key"}})");
  });
  failing.route("POST", "/v1/chat/completions", [](const FakeHttpRequest &) {
    return json(429, QByteArray(R"({"error":{"message":"<b>Rate limit</b> for key )") + kOpenAIKey + R"("}})");
  });

  const app::ai::PromptReply a = app::ai::anthropic::RunPrompt(kAnthropicKey, "", "x", {failing.baseUrl()});
  ASSERT_TRUE(a.error.failed());
  EXPECT_EQ(a.error.message(), "Anthropic: HTTP status 401: invalid x-api-key");
  EXPECT_EQ(a.text, "");

  const app::ai::PromptReply o = app::ai::openai::RunPrompt(kOpenAIKey, "", "x", {failing.baseUrl() + "/v1"});
  ASSERT_TRUE(o.error.failed());
  EXPECT_EQ(o.error.message(), "OpenAI: HTTP status 429: <b>Rate limit</b> for key [key]");
  EXPECT_FALSE(o.error.message().contains(QString::fromUtf8(kOpenAIKey)));
  EXPECT_EQ(o.text, "");

  // No reply at all: the transport's error, named by the service.
  const QString nowhere = QStringLiteral("http://127.0.0.1:%1").arg(test::unusedLocalPort());
  const app::ai::PromptReply refused = app::ai::anthropic::RunPrompt(kAnthropicKey, "", "x", {nowhere});
  ASSERT_TRUE(refused.error.failed());
  EXPECT_TRUE(refused.error.message().startsWith("Anthropic: "));
}

TEST_F(AssistantServicesTest, AServiceThatDoesNotAnswerTimesOut) {
  EXPECT_EQ(app::ai::anthropic::defaultConfig().timeoutMs, 120'000);
  EXPECT_EQ(app::ai::openai::defaultConfig().timeoutMs, 120'000);
  LocalHttpServer slow;
  ASSERT_TRUE(slow.start());
  slow.routeAll([](const FakeHttpRequest &) { return json(200, R"({"content":[]})", 10'000); });
  app::ai::ServiceConfig config{slow.baseUrl()};
  config.timeoutMs = 300;
  const app::ai::PromptReply a = app::ai::anthropic::RunPrompt(kAnthropicKey, "", "x", config);
  EXPECT_EQ(a.error.message(), "Anthropic: request timed out");
  config.baseUrl += "/v1";
  const app::ai::PromptReply o = app::ai::openai::RunPrompt(kOpenAIKey, "", "x", config);
  EXPECT_EQ(o.error.message(), "OpenAI: request timed out");
}

TEST_F(AssistantServicesTest, RunPromptPicksTheServiceByTheKeysReadAtEveryCall) {
  struct Case {
    const char *name;
    QByteArray anthropicKey, openaiKey;
    QString text, error;
    QByteArray path, header, headerValue;
  };
  const Case cases[] = {
      {"both keys", kAnthropicKey, kOpenAIKey, "From Anthropic.", "", "/v1/messages", "X-Api-Key", kAnthropicKey},
      {"Anthropic only", kAnthropicKey, "", "From Anthropic.", "", "/v1/messages", "X-Api-Key", kAnthropicKey},
      {"OpenAI only", QByteArray(), kOpenAIKey, "From OpenAI.", "", "/v1/chat/completions", "Authorization",
       "Bearer " + kOpenAIKey},
      {"neither", "", QByteArray(), "", "No supported API key found", "", "", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    const EnvironmentGuard env = services(c.anthropicKey, c.openaiKey);
    const app::ai::PromptReply reply = app::ai::runPrompt("intro", "content");
    EXPECT_EQ(reply.text, c.text);
    EXPECT_EQ(reply.error.message(), c.error);
    const QList<FakeHttpRequest> seen = server.requests();
    if (c.path.isEmpty()) {
      EXPECT_TRUE(seen.isEmpty());
      continue;
    }
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first().path, c.path);
    EXPECT_EQ(seen.first().header(c.header), c.headerValue);
  }
}

// The text of the one user message of the Anthropic request that reached the server.
QString sentMessage(const LocalHttpServer &server) {
  const QList<FakeHttpRequest> seen = server.requests();
  if (seen.size() != 1) return QStringLiteral("<%1 requests>").arg(seen.size());
  const auto body = nlohmann::json::parse(seen.first().body.toStdString(), nullptr, false);
  if (body.is_discarded()) return QStringLiteral("<not JSON>");
  return QString::fromStdString(body["messages"][0]["content"][0]["text"].get<std::string>());
}

TEST_F(AssistantServicesTest, ExplainSendsTheLineWithoutLeadingTabsAndTheShiftedColumn) {
  const EnvironmentGuard env = services(kAnthropicKey, "");
  app::assistant assistant;
  const QString code = "package main\n\nfunc (g *gui) makeUI() {\n\t\tg.ok = widget.NewButton(\"OK\", nil)\n}";
  const platform::Result<QString> answer = assistant.Explain(code, 3, 10, nullptr);
  ASSERT_TRUE(answer.ok()) << answer.error().message().toStdString();
  EXPECT_EQ(answer.value(), "From Anthropic.");
  EXPECT_EQ(sentMessage(server),
            "\n\nFor a Vumo app build with the Go programming lanugage, in the line of code "
            "`g.ok = widget.NewButton(\"OK\", nil)`, using fewer than 3 sentences describe what is meant by the code "
            "around column 2.");
}

TEST_F(AssistantServicesTest, ExplainOfARowOutsideTheTextAsksNoService) {
  const EnvironmentGuard env = services(kAnthropicKey, kOpenAIKey);
  QStringList lines;
  for (int i = 0; i < 20; ++i) lines << QStringLiteral("// line %1").arg(i);
  app::assistant assistant;
  for (const int row : {20, 21, 1000, -1}) {
    SCOPED_TRACE(row);
    const platform::Result<QString> answer = assistant.Explain(lines.join('\n'), row, 0, nullptr);
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error().message(), "out of bounds on explanation request");
  }
  EXPECT_EQ(server.requestCount(), 0);
  // The last of the 20 rows is inside.
  EXPECT_TRUE(assistant.Explain(lines.join('\n'), 19, 0, nullptr).ok());
  EXPECT_EQ(server.requestCount(), 1);
}

// Cancelling the token ends the request while the service still holds its reply.
TEST_F(AssistantServicesTest, ACancelledExplainEndsItsRequest) {
  std::atomic<bool> asked{false}, release{false}, answered{false};
  server.route("POST", "/held/v1/messages", [&](const FakeHttpRequest &) {
    asked = true;
    for (int i = 0; i < 600 && !release; ++i) QThread::msleep(50);
    answered = true;
    return json(200, R"({"content":[{"type":"text","text":"Too late."}]})");
  });
  const EnvironmentGuard env({{"ANTHROPIC_BASE_URL", (server.baseUrl() + "/held").toUtf8()},
                              {"ANTHROPIC_API_KEY", kAnthropicKey},
                              {"OPENAI_KEY", ""}});
  const auto cancel = std::make_shared<platform::CancelToken>();
  platform::TaskRunner watcher;
  watcher.start("cancel", [&](const platform::CancelTokenPtr &own) {
    while (!own->cancelled() && !asked) own->sleepFor(std::chrono::milliseconds(20));
    cancel->cancel();
  });
  app::assistant assistant;
  const platform::Result<QString> answer = assistant.Explain("package main", 0, 0, cancel);
  const bool whileHeld = !answered;
  release = true;
  EXPECT_TRUE(watcher.shutdown(std::chrono::seconds(5)));
  ASSERT_FALSE(answer.ok());
  EXPECT_TRUE(answer.error().message().contains("request cancelled")) << answer.error().message().toStdString();
  EXPECT_TRUE(whileHeld);
}

TEST(ExplainRequestTest, ColumnsAndLines) {
  struct Case {
    QString code;
    int row, column;
    QString line;
    int sentColumn;
  };
  const Case cases[] = {
      {"a\n\t\tb := 1\n", 1, 10, "b := 1", 2},
      {"\tx", 0, 1, "x", -3},       // the column may become negative
      {"  \tx", 0, 5, "  \tx", 5},  // only tabs at the very start are dropped
      {"a\n", 1, 0, "", 0},         // the text after the last line feed is a row
  };
  for (const Case &c : cases) {
    const platform::Result<QString> request = app::explainRequest(c.code, c.row, c.column);
    ASSERT_TRUE(request.ok());
    EXPECT_EQ(request.value(), "For a Vumo app build with the Go programming lanugage, in the line of code `" + c.line +
                                   "`, using fewer than 3 sentences describe what is meant by the code around column " +
                                   QString::number(c.sentColumn) + ".");
  }
}

TEST(MainAISetupTest, AnAssistantOnlyWithAKey) {
  struct Case {
    QByteArray anthropicKey, openaiKey;
    bool hasAI;
  };
  const Case cases[] = {{"", "", false}, {QByteArray(), QByteArray(), false}, {"k", "", true}, {"", "k", true}};
  for (const Case &c : cases) {
    test::StudioWindow studio;
    studio.build();
    const EnvironmentGuard env({{"ANTHROPIC_API_KEY", c.anthropicKey}, {"OPENAI_KEY", c.openaiKey}});
    EXPECT_EQ(app::mainAISetup(*studio.gui), c.hasAI);
    EXPECT_EQ(studio.gui->gui().Assistant() != nullptr, c.hasAI);
  }
}

}  // namespace
