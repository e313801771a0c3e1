#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace tarvex::studio {

// A column of titled items, each opened or closed by its header. Open items
// share the height; with MultiOpen off, opening one closes the others.
class Accordion : public QWidget {
  Q_OBJECT
 public:
  explicit Accordion(QWidget *parent = nullptr);

  void Append(const QString &title, QWidget *content);
  int count() const { return items_.size(); }
  QString title(int index) const;
  bool isOpen(int index) const;

  void Open(int index);
  void Close(int index);
  void CloseAll();
  void setMultiOpen(bool multi) { multiOpen_ = multi; }
  bool multiOpen() const { return multiOpen_; }

 private:
  struct Item {
    QToolButton *header;
    QPointer<QWidget> content;
  };
  void setOpen(int index, bool open);
  void relayout();

  QVBoxLayout *layout_;
  QList<Item> items_;
  bool multiOpen_ = false;
};

}  // namespace tarvex::studio
