#pragma once
// xpcmdbutton: the package's own flat push button. It draws itself from a strip of five skin
// cells (normal, pressed, disabled, hover, default/focused) by nine-slice stretching, shows a
// centred caption whose "&" marks the access key, shows a hover look while the pointer is over it
// and reports MouseOut when the pointer leaves. Its Click comes from a mouse click, from releasing
// the access key (or Space) while it has the focus, and from the window's Alt+key access press.
#include <QTimer>
#include <QWidget>

namespace quiz::controls {

class XpCmdButton : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ caption WRITE setCaption)
  Q_PROPERTY(int State READ state WRITE setState)
  Q_PROPERTY(QString Tag READ tag WRITE setTag)

 public:
  // The skin's cells.
  enum Cell { Normal = 0, Pressed = 1, Disabled = 2, Hover = 3, Default = 4 };
  static constexpr int kCellWidth = 18;
  static constexpr int kCellHeight = 21;
  static constexpr int kSlice = 3;
  // The caption colour of a disabled button.
  static QColor disabledCaptionColour() { return QColor(161, 161, 146); }

  explicit XpCmdButton(QWidget* parent = nullptr);
  XpCmdButton(const QString& caption, QWidget* parent);

  QString caption() const { return caption_; }
  void setCaption(const QString& caption);
  // The character after the first "&" in capitals; 0 when the caption has none.
  QChar accessKey() const { return accessKey_; }
  // 0: the normal look; 1: the default (highlighted) look.
  int state() const { return state_; }
  void setState(int state);
  // The command text a host may keep on the button.
  QString tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }

  // The skin cell drawn now, and whether the pointer is over the button.
  Cell cell() const { return cell_; }
  bool hovering() const { return hovering_; }
  // The rectangle the caption is drawn in (centred in the button).
  QRect captionRect() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Raises Click as a release of the mouse over the button would.
  void click();

 signals:
  void Click();
  void MouseDown(Qt::MouseButton button);
  void MouseMove();
  void MouseUp(Qt::MouseButton button);
  void MouseOut();
  void KeyDown(int key);
  void KeyPress(QChar character);
  void KeyUp(int key);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void drawCell(Cell cell);
  // The cell by Enabled and State.
  void normalRedraw();
  void pointerOver(bool leftHeld);
  void pointerGone();
  void pollPointer();
  void updateShortcut();

  QString caption_;
  QString tag_;
  QChar accessKey_;
  int state_ = 0;
  Cell cell_ = Normal;
  bool hovering_ = false;
  bool pressed_ = false;
  int shortcutId_ = 0;
  QTimer poll_;  // Timer1: watches the pointer while it is over the button
};

}  // namespace quiz::controls
