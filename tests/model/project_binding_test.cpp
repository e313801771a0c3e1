/*
 * Tests ProjectBinding, which holds the current project and notifies listeners. Each new listener
 * is called once right away with the current project, and SetProject calls all listeners in
 * registration order only when the project pointer changes.
 */
#include <gtest/gtest.h>

#include "model/project_binding.h"

using namespace tarvex::model;

TEST(ProjectBindingTest, ListenersRunOnRegistrationThenInOrderOnEachChange) {
  ProjectBinding binding;
  EXPECT_EQ(binding.GetProject(), nullptr);
  QStringList calls;
  binding.AddListener([&](const ProjectPtr &p) { calls << "a:" + (p ? p->Meta.Details.Name : "none"); });
  binding.AddListener([&](const ProjectPtr &p) { calls << "b:" + (p ? p->Meta.Details.Name : "none"); });
  EXPECT_EQ(calls, QStringList({"a:none", "b:none"}));

  auto demo = std::make_shared<Project>();
  demo->Meta.Details.Name = "Demo";
  calls.clear();
  binding.SetProject(demo);
  binding.SetProject(demo);  // the same project again: no notification
  EXPECT_EQ(calls, QStringList({"a:Demo", "b:Demo"}));
  EXPECT_EQ(binding.GetProject(), demo);

  // An equal but new project is a change.
  calls.clear();
  // A change is decided by pointer, not by content, so a copy of the same project notifies both
  // listeners.
  binding.SetProject(std::make_shared<Project>(*demo));
  EXPECT_EQ(calls.size(), 2);
}

TEST(ProjectBindingTest, RemovedListenersStopAndListenersMayRemoveOthers) {
  ProjectBinding binding;
  int first = 0, second = 0;
  ProjectBinding::ListenerId secondId = 0;
  binding.AddListener([&](const ProjectPtr &p) {
    ++first;
    // On registration the project is null, so the removal happens only at SetProject. Because this
    // listener runs first, the second one is already gone when its turn in that same notification
    // comes.
    if (p) binding.RemoveListener(secondId);
  });
  secondId = binding.AddListener([&](const ProjectPtr &) { ++second; });
  binding.SetProject(std::make_shared<Project>());
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);  // only its registration run
  binding.SetProject(nullptr);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 1);
}
