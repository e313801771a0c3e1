#pragma once

// The radio-group selector row's control: one radio button per option, at
// most one chosen; tapping the chosen option clears the choice.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QRadioButton;
class QVBoxLayout;

namespace tarvex::guibuilder {

class RadioChoices : public QWidget {
 public:
  explicit RadioChoices(QWidget *parent = nullptr);

  // Replaces the options; the choice is kept when it is still an option.
  void setOptions(const std::vector<std::string> &options);
  // Chooses an option ("" or a text that is no option clears the choice);
  // runs the change handler when the choice changes.
  void setSelected(const std::string &option);
  const std::string &selected() const { return selected_; }
  std::vector<QRadioButton *> buttons() const { return buttons_; }
  void onChanged(std::function<void(const std::string &)> changed) { changed_ = std::move(changed); }

 private:
  void tapped(std::size_t index);
  void showChoice();

  QVBoxLayout *layout_;
  std::vector<std::string> options_;
  std::vector<QRadioButton *> buttons_;
  std::string selected_;
  std::function<void(const std::string &)> changed_;
};

}  // namespace tarvex::guibuilder
