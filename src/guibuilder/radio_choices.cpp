/*
 * Keeps one chosen option among radio buttons built from a list of texts. Clicks go through tapped
 * into setSelected, and showChoice re-syncs every button's check state to selected_, which is the
 * only record of the choice; the change handler runs only when selected_ really changes.
 */
#include "guibuilder/radio_choices.h"

#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tarvex::guibuilder {

RadioChoices::RadioChoices(QWidget *parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
}

void RadioChoices::setOptions(const std::vector<std::string> &options) {
  for (QRadioButton *b : buttons_) delete b;
  buttons_.clear();
  options_ = options;
  for (std::size_t i = 0; i < options_.size(); ++i) {
    auto *b = new QRadioButton(QString::fromStdString(options_[i]), this);
    // Without auto-exclusivity a checked button can be unchecked, so showChoice can leave every
    // button off when nothing is chosen.
    b->setAutoExclusive(false);
    connect(b, &QRadioButton::clicked, this, [this, i] { tapped(i); });
    layout_->addWidget(b);
    buttons_.push_back(b);
  }
  showChoice();
}

void RadioChoices::setSelected(const std::string &option) {
  const bool isOption = std::find(options_.begin(), options_.end(), option) != options_.end();
  const std::string next = isOption ? option : std::string();
  // A click has already flipped its button, so the buttons are re-synced even when the choice
  // stays the same.
  if (next == selected_) {
    showChoice();
    return;
  }
  selected_ = next;
  showChoice();
  if (changed_) changed_(selected_);
}

void RadioChoices::tapped(std::size_t index) {
  if (index >= options_.size()) return;
  setSelected(options_[index] == selected_ ? std::string() : options_[index]);
}

void RadioChoices::showChoice() {
  bool shown = false;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const bool on = !shown && !selected_.empty() && options_[i] == selected_;
    shown = shown || on;
    buttons_[i]->setChecked(on);
  }
}

}  // namespace tarvex::guibuilder
