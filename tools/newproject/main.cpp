// newproject: writes a new project as the studio's Create Project writes it.
//
//   newproject PARENT NAME   creates the folder NAME inside PARENT with the
//                            default project's files, the window's code
//                            generated from its definition and formatted by
//                            gofmt.
//
// Exit status: 0 on success, 1 when the project can't be created, 2 for wrong
// usage.

#include <QCoreApplication>
#include <cstdio>

#include "own_gofmt.h"
#include "platform/address.h"
#include "studio/create_project.h"

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fputs("usage: newproject PARENT NAME\n", stderr);
    return 2;
  }
  tarvex::tools::OwnGofmt gofmt;
  auto created =
      tarvex::studio::CreateProject(args[2], tarvex::platform::Address::fromPath(args[1]), {}, gofmt.formatter());
  if (!created.ok()) {
    std::fprintf(stderr, "newproject: %s\n", qPrintable(created.error().message()));
    return 1;
  }
  return 0;
}
