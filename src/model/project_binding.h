#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "model/project.h"

namespace tarvex::model {

// The observable current project, none at first. Setting a different project
// (a new Project always differs) runs every listener in registration order; a
// listener also runs once when it is registered. Used on the UI thread only.
class ProjectBinding {
 public:
  using Listener = std::function<void(const ProjectPtr &)>;
  using ListenerId = quint64;

  ProjectPtr GetProject() const { return project_; }
  void SetProject(ProjectPtr project);

  ListenerId AddListener(Listener listener);
  void RemoveListener(ListenerId id);

 private:
  ProjectPtr project_;
  ListenerId nextId_ = 1;
  std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> listeners_;
};

}  // namespace tarvex::model
