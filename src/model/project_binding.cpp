#include "model/project_binding.h"

#include <algorithm>

namespace tarvex::model {

void ProjectBinding::SetProject(ProjectPtr project) {
  if (project == project_) return;
  project_ = std::move(project);
  // A listener may add or remove listeners or set another project: run the
  // ones registered now, skipping any removed meanwhile.
  const auto snapshot = listeners_;
  const ProjectPtr current = project_;
  for (const auto &[id, listener] : snapshot) {
    const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                        [id = id](const auto &entry) { return entry.first == id; });
    if (stillThere) (*listener)(current);
  }
}

ProjectBinding::ListenerId ProjectBinding::AddListener(Listener listener) {
  const ListenerId id = nextId_++;
  auto shared = std::make_shared<Listener>(std::move(listener));
  listeners_.emplace_back(id, shared);
  (*shared)(project_);
  return id;
}

void ProjectBinding::RemoveListener(ListenerId id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [id](const auto &entry) { return entry.first == id; }),
                   listeners_.end());
}

}  // namespace tarvex::model
