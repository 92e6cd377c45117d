#pragma once
// The HTMLLabel control as a Qt widget: a document surface (an image the size of the viewport
// that keeps its drawing), the viewport that shows it, a vertical scroll bar and a 100 ms timer
// that defers link handling. The layout, links and scrolling rules live in the core model
// (textview/html_label.h); this class supplies surfaces, events and the host callbacks.
#include <QColor>
#include <QImage>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "textview/html_label.h"

namespace quiz::ui {

class HTMLLabel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Appearance READ appearance WRITE setAppearance)
  Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)
  Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
  Q_PROPERTY(bool EnableAnchors READ enableAnchors WRITE setEnableAnchors)
  Q_PROPERTY(bool EnableScroll READ enableScroll WRITE setEnableScroll)
  Q_PROPERTY(bool EnableTooltips READ enableTooltips WRITE setEnableTooltips)
  Q_PROPERTY(QString DefaultFontName READ defaultFontName WRITE setDefaultFontName)
  Q_PROPERTY(double DefaultFontSize READ defaultFontSize WRITE setDefaultFontSize)
  Q_PROPERTY(QString DocumentHTML READ documentHTML WRITE setDocumentHTML)
  Q_PROPERTY(QString DocumentTitle READ documentTitle)
  Q_PROPERTY(QString Version READ version)

 public:
  explicit HTMLLabel(QWidget* parent = nullptr);

  int appearance() const { return model_.appearance(); }
  void setAppearance(int value);
  int borderStyle() const { return model_.borderStyle(); }
  void setBorderStyle(int value);
  QColor backColor() const;
  // Repaints at once.
  void setBackColor(const QColor& colour);
  bool enableAnchors() const { return model_.enableAnchors(); }
  void setEnableAnchors(bool on) { model_.setEnableAnchors(on); }
  bool enableScroll() const { return model_.enableScroll(); }
  void setEnableScroll(bool on);
  bool enableTooltips() const { return model_.enableTooltips(); }
  void setEnableTooltips(bool on) { model_.setEnableTooltips(on); }
  QString defaultFontName() const;
  void setDefaultFontName(const QString& name);
  double defaultFontSize() const { return model_.defaultFontSize(); }
  void setDefaultFontSize(double size) { model_.setDefaultFontSize(size); }
  QString documentHTML() const;
  // Parses; when the window is visible the control then redraws with new positions.
  void setDocumentHTML(const QString& html);
  QString documentTitle() const;
  QString version() const;

  // "Forces a complete repaint of a object." With paintOnly the stored positions are reused.
  Q_INVOKABLE void Refresh(bool paintOnly = false);

  textview::HTMLLabel& model() { return model_; }
  const textview::HTMLLabel& model() const { return model_; }
  // The document surface (picHTML) as last drawn.
  const QImage& documentSurface() const { return picHTML_; }
  QWidget* viewport() const { return picViewPort_; }
  QScrollBar* scrollBar() const { return vscScroll_; }

 signals:
  // A link other than an in-document or "VB:" link was clicked; opening it is the owner's job.
  void HyperlinkClick(const QString& href);
  // The host fills image for the source (IMG SRC, BODY BACKGROUND); a null image is no picture.
  void LoadImage(QImage* image, const QString& source);
  // A "VB:" link asked for a procedure of the hosting window (emitted before the call is tried).
  void ProcedureCalled(const QString& name, const QStringList& arguments);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class HtmlViewport;
  void resizeSurfaces();
  void paintDocument(bool newPositions);
  void syncScrollBar();
  void scrollTo(int value);
  void viewportMouseMove(QPoint pos, QPoint globalPos);
  void viewportMouseRelease(QPoint pos);
  bool viewportKey(int key, Qt::KeyboardModifiers modifiers);
  void callHostProcedure(const std::string& name, const std::vector<std::string>& arguments);

  textview::HTMLLabel model_;
  QImage picHTML_;
  QWidget* picViewPort_;
  QScrollBar* vscScroll_;
  QTimer tmrHyperlinkClick_;
  bool laidOut_ = false;
};

}  // namespace quiz::ui
