/*
 * Builds the launcher window as a fixed 960 x 660 page inside a scroll area: a banner with tool
 * icons, three columns, a footer, and three panels that float over the columns and stay hidden
 * until showPanel raises one. Every button and link made through button() or link() is recorded in
 * elements_. A click first runs readChoices() so the model holds the current options, then passes
 * the element's command text to the model's runCommandText with this window as the view. start()
 * must follow construction: it starts the model, fills the chooser, sets texts and branding
 * pictures, applies the configuration lines, and selects the test when there is only one. The
 * model is held by reference, and after each change the window redraws the selection, summary and
 * category lists from it.
 */
#include "launcher/ui/frm2.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <type_traits>

#include "common/paths.h"
#include "common/ui/qt_text.h"
#include "common/ui/screen_area.h"
#include "common/vbtext.h"
#include "controls/xpcmdbutton.h"

namespace quiz::ui {

using controls::XpCmdButton;
using launcher::ConfigSetting;

namespace {

// The combo shows this while its current index is -1, which fillTestList sets after every refill.
constexpr auto kSelectPrompt = " --- Select A Test --- ";

// Selectors such as QFrame.column or QLabel.heading match the "class" property that addClass sets,
// and #names match object names, so renaming a widget drops its style.
const char* const kStyle = R"(
QDialog#frm2, QWidget#page { background: #e9edf2; }
QFrame#banner { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #173456, stop:1 #2b5a8c); }
QFrame.column { background: white; border: 1px solid #d3dae3; border-radius: 8px; }
QLabel.heading { color: #173456; font-size: 15px; font-weight: bold; }
QLabel.subheading { color: #2b5a8c; font-size: 13px; font-weight: bold; }
QLabel.text { color: #4a5563; font-size: 12px; }
QLabel.link { color: #1a5fb4; font-size: 12px; text-decoration: underline; }
QLabel#lblSelectedTest { color: #173456; font-size: 14px; font-weight: bold; }
QLabel#lblSummary { color: #333; font-size: 12px; background: #f6f8fb; border: 1px solid #e1e6ed;
                    border-radius: 4px; padding: 8px; }
QLabel#lblCopyRight, QLabel#lblInternetLink { color: #5b6675; font-size: 11px; }
QFrame.panel { background: #fbfcfe; border: 1px solid #7b8ea8; border-radius: 6px; }
QLabel.panelTitle { color: white; font-weight: bold; font-size: 13px; background: #2b5a8c;
                    border-top-left-radius: 6px; border-top-right-radius: 6px; padding: 6px 10px; }
QCheckBox, QRadioButton { color: #263140; font-size: 12px; }
QLabel.note { color: #6b7480; font-size: 11px; font-style: italic; }
QComboBox { padding: 3px 6px; font-size: 12px; }
QListWidget { font-size: 12px; border: 1px solid #c5cdd8; }
)";

// An empty class removes any class the widget had. The banner icons and link pictures use this to
// lose the underlined "link" style that link() gives them.
void addClass(QWidget* w, const char* cls) { w->setProperty("class", cls); }

// The object name matters beyond styling: applySetting and loadBranding find controls by name with
// findChild.
QLabel* textLabel(const QString& name, const QString& text, const char* cls, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  addClass(l, cls);
  l->setWordWrap(true);
  return l;
}

// The tool icons' pictures when the package brings none: simple white glyphs.
QPixmap toolGlyph(int kind) {
  // The pixmap holds 28 device pixels times the ratio and is marked with that ratio, so it draws
  // at 28 logical pixels and stays sharp on scaled screens.
  const qreal dpr = qApp->devicePixelRatio();
  QPixmap pm(QSize(28, 28) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  switch (kind) {
    case 0:  // options: three sliders
      // Rows sit at y = 7, 14 and 21. The middle knob is at x = 17 and the others at x = 10, and
      // the brush is white only while a knob is drawn.
      for (int i = 0; i < 3; ++i) {
        const int y = 7 + i * 7;
        p.drawLine(4, y, 24, y);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(i == 1 ? 17 : 10, y), 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
      }
      break;
    case 1:  // categories: a bulleted list
      for (int i = 0; i < 3; ++i) {
        const int y = 7 + i * 7;
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(6, y), 1.8, 1.8);
        p.setBrush(Qt::NoBrush);
        p.drawLine(11, y, 24, y);
      }
      break;
    case 2:  // scores: bars
      // Bars are filled with no outline and share a bottom edge at y = 25 (16+9, 9+16, 4+21), so
      // their heights rise as 9, 16, 21.
      p.setBrush(Qt::white);
      p.setPen(Qt::NoPen);
      p.drawRect(4, 16, 5, 9);
      p.drawRect(11, 9, 5, 16);
      p.drawRect(18, 4, 5, 21);
      break;
    default:  // about: an "i" in a circle
      // A radius of 11 around (14,14) spans 3 to 25 and keeps the 2-pixel pen inside the 28-pixel
      // picture.
      p.drawEllipse(QPointF(14, 14), 11, 11);
      p.drawLine(14, 12, 14, 20);
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(14, 8), 1.3, 1.3);
  }
  return pm;
}

// Case and surrounding spaces are ignored, and "-1" counts as true alongside "1". Every other
// text, empty included, is false.
bool truth(const std::string& value) {
  const std::string v = vb::lcase(vb::trim(value));
  return v == "true" || v == "-1" || v == "1" || v == "yes";
}

// Unlike truth(), this tells an unrecognised value apart from false. For "maybe" or an empty
// string it returns false and leaves OUT unchanged, so applySetting can reject the line instead of
// hiding or disabling the control.
bool readTruth(const std::string& value, bool& out) {
  const std::string v = vb::lcase(vb::trim(value));
  if (v == "true" || v == "-1" || v == "1" || v == "yes" || v == "false" || v == "0" || v == "no") {
    out = truth(value);
    return true;
  }
  return false;
}

// A non-empty Tag property wins. Otherwise a button gives its caption and a label its text, with
// any "&" kept. Any other widget gives an empty string.
QString commandTextOf(const QWidget* w) {
  const QString tag = w->property("Tag").toString();
  if (!tag.isEmpty()) return tag;
  if (const auto* b = qobject_cast<const XpCmdButton*>(w)) return b->caption();
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  return {};
}

}  // namespace

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
}

// Only a left release inside the label counts, so pressing and then dragging off the label cancels
// the click, as with a button.
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

// The flags make a top-level window with a title bar, system menu, minimise and close boxes, and
// no maximise box. The whole widget tree is built here, but it stays empty of test data until
// start().
Frm2::Frm2(launcher::Launcher& model, std::string prefix, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      prefix_(std::move(prefix)) {
  setObjectName("frm2");
  setStyleSheet(kStyle);
  build();
}

// Every button is recorded in elements_, including the panel buttons with their own handlers, so
// findElement and clickElement can reach them too. A button given ON_CLICK never runs command
// text.
XpCmdButton* Frm2::button(const QString& name, const QString& caption, const QString& tag, QWidget* parent,
                          std::function<void()> onClick) {
  auto* b = new XpCmdButton(caption, parent);
  b->setObjectName(name);
  b->setTag(tag);
  b->setMinimumHeight(30);
  b->setCursor(Qt::PointingHandCursor);
  if (onClick)
    connect(b, &XpCmdButton::Click, this, std::move(onClick));
  else
    connect(b, &XpCmdButton::Click, this, [this, b] { run(b); });
  elements_.push_back(b);
  return b;
}

// Links always run their command text. There is no override as there is for buttons.
ClickLabel* Frm2::link(const QString& name, const QString& caption, const QString& tag, QWidget* parent) {
  auto* l = new ClickLabel(caption, parent);
  l->setObjectName(name);
  l->setTag(tag);
  addClass(l, "link");
  connect(l, &ClickLabel::clicked, this, [this, l] { run(l); });
  elements_.push_back(l);
  return l;
}

// The page exists before the panels are built because panelFrame parents each panel to page_. That
// leaves the panels outside every layout, positioned only by placePanels.
void Frm2::build() {
  page_ = new QWidget;
  page_->setObjectName("page");
  auto* outer = new QVBoxLayout(page_);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(buildBanner());
  columns_ = buildColumns();
  outer->addWidget(columns_, 1);
  outer->addWidget(buildFooter());
  panels_[0] = buildOptionsPanel();
  panels_[1] = buildCategoriesPanel();
  panels_[2] = buildAboutPanel();
  for (QFrame* p : panels_) p->hide();
  // Laid out for 960 x 660. Where the screen is smaller (a high scale factor) the window takes the
  // available area and scrolls, rather than starting partly off screen or squeezing its columns.
  const QSize designed(960, 660);
  page_->setFixedSize(designed);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("pageScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(page_);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->addWidget(scroll);
  // The dialog takes the smaller of the design size and the screen's free area in each direction.
  // For example, with 1280 x 600 available it becomes 960 x 600, and the scroll area scrolls the
  // 660-pixel page.
  setFixedSize(designed.boundedTo(ui::availableArea(this).size()));
}

QWidget* Frm2::buildBanner() {
  auto* banner = new QFrame(this);
  banner->setObjectName("banner");
  // The logo label stays hidden until loadBranding finds its picture; setPicture shows a label
  // only when it sets one.
  banner->setFixedHeight(92);
  auto* row = new QHBoxLayout(banner);
  row->setContentsMargins(18, 10, 18, 10);
  row->setSpacing(16);
  auto* logo = new QLabel(banner);
  logo->setObjectName("imgLogo");
  logo->hide();
  row->addWidget(logo);
  // The title and its shadow: the shadow is the named label, the title follows its caption.
  auto* titleBox = new QWidget(banner);
  titleBox->setMinimumWidth(360);
  lblTitleShadow_ = new QLabel(titleBox);
  lblTitleShadow_->setObjectName("lblTitleShadow");
  lblTitleShadow_->setStyleSheet("color: rgba(0,0,0,110); font-size: 24px; font-weight: bold;");
  lblTitle_ = new QLabel(titleBox);
  lblTitle_->setObjectName("lblTitle");
  lblTitle_->setStyleSheet("color: white; font-size: 24px; font-weight: bold;");
  // The shadow lies 2 pixels right of and below the title. It is created first so that the title,
  // a later sibling, paints over it. Both are placed by hand inside titleBox, which has no layout.
  lblTitleShadow_->setGeometry(2, 20, 600, 34);
  lblTitle_->setGeometry(0, 18, 600, 34);
  row->addWidget(titleBox, 1);
  const char* const names[] = {"imgOptions", "imgCategories", "imgScores", "imgAbout"};
  const char* const tags[] = {"<OPTIONS>", "<CATEGORIES>", "<VIEW SCORE>", "<ABOUT>"};
  const char* const tips[] = {"Test options", "Categories", "Score history", "About"};
  // Each icon is a link with no caption and a Tag, so a click runs, for example, "<OPTIONS>". The
  // drawn glyph is only the default, and loadBranding replaces it when an icon file exists.
  for (int i = 0; i < 4; ++i) {
    auto* icon = link(names[i], QString(), tags[i], banner);
    addClass(icon, "");
    icon->setPixmap(toolGlyph(i));
    icon->setToolTip(tips[i]);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet("QLabel { border-radius: 6px; } QLabel:hover { background: rgba(255,255,255,40); }");
    row->addWidget(icon);
  }
  auto* hover = new QLabel(banner);
  hover->setObjectName("imgHoverIcons");
  hover->hide();
  row->addWidget(hover);
  return banner;
}

QWidget* Frm2::buildColumns() {
  auto* area = new QWidget(this);
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(16, 16, 16, 8);
  row->setSpacing(14);
  // Every column gets stretch 1, so the three share the width equally.
  auto column = [&](const QString& name) {
    auto* c = new QFrame(area);
    c->setObjectName(name);
    addClass(c, "column");
    auto* v = new QVBoxLayout(c);
    v->setContentsMargins(16, 14, 16, 16);
    v->setSpacing(8);
    row->addWidget(c, 1);
    return v;
  };
  auto heading = [&](QVBoxLayout* v, const QString& iconName, const QString& labelName, const QString& text,
                     const char* cls) {
    auto* h = new QHBoxLayout;
    h->setSpacing(8);
    // The heading icon is hidden until loadBranding gives it a picture.
    auto* icon = new QLabel(v->parentWidget());
    icon->setObjectName(iconName);
    icon->hide();
    h->addWidget(icon);
    QLabel* label = textLabel(labelName, text, cls, v->parentWidget());
    h->addWidget(label, 1);
    v->addLayout(h);
    return label;
  };

  // Column 1: the tests and learning mode.
  QVBoxLayout* c1 = column("fraPracticeTests");
  lblPracticeTests_ = heading(c1, "imgPracticeTests", "lblPracticeTests", "Practice Tests", "heading");
  testList_ = new QComboBox(c1->parentWidget());
  testList_->setObjectName("lstTestList");
  testList_->setPlaceholderText(kSelectPrompt);
  testList_->installEventFilter(this);  // keys are ignored
  // activated fires on a student's choice and on selectListPosition's emit, but not on
  // setCurrentIndex. Refilling the list or resetting it to -1 therefore selects nothing in the
  // model.
  connect(testList_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    model_.selectTest(index);
    showSelection();
  });
  c1->addWidget(testList_);
  c1->addSpacing(10);
  heading(c1, "imgLearningMode", "lblLearningMode", "Learning Mode", "subheading");
  c1->addWidget(textLabel("lblLearningText",
                          "This mode allows you to customize the test functions, and specify which categories of "
                          "questions to deliver.",
                          "text", c1->parentWidget()));
  c1->addWidget(link("lblConfigureOptions", "Configure Options", "<OPTIONS>", c1->parentWidget()));
  c1->addWidget(link("lblChooseCategories", "Choose Categories", "<CATEGORIES>", c1->parentWidget()));
  c1->addSpacing(4);
  c1->addWidget(button("cmdLaunchLearning", "Launch &Learning Mode", "<LAUNCH LEARNING MODE>", c1->parentWidget()));
  c1->addStretch(1);

  // Column 2: certification mode and the selected test.
  QVBoxLayout* c2 = column("fraCertification");
  heading(c2, "imgCertificationMode", "lblCertificationMode", "Certification Mode", "heading");
  c2->addWidget(textLabel("lblCertificationText",
                          "This mode will deliver the test to you in its native authored format, as described below.",
                          "text", c2->parentWidget()));
  c2->addWidget(
      button("cmdLaunchCertification", "Launch &Certification Mode", "<LAUNCH CERTIFICATION MODE>", c2->parentWidget()));
  c2->addSpacing(10);
  // An empty class leaves these labels styled only by their #name rules. "Welcome!" stays until a
  // test is selected.
  lblSelectedTest_ = textLabel("lblSelectedTest", "Welcome!", "", c2->parentWidget());
  c2->addWidget(lblSelectedTest_);
  lblSummary_ = textLabel("lblSummary", "", "", c2->parentWidget());
  lblSummary_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // Plain text shows the summary literally, with no rich-text reading. Inside a resizable scroll
  // area, a long summary scrolls within the column instead of stretching it.
  lblSummary_->setTextFormat(Qt::PlainText);
  lblSummary_->setMinimumHeight(120);
  auto* scroll = new QScrollArea(c2->parentWidget());
  scroll->setWidget(lblSummary_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  c2->addWidget(scroll, 1);

  // Column 3: the additional tools and the links.
  QVBoxLayout* c3 = column("fraTools");
  heading(c3, "imgTools", "lblAdditionalTools", "Additional Tools", "heading");
  heading(c3, "imgFlashCards", "lblFlashCards", "Flash Cards", "subheading");
  c3->addWidget(textLabel("lblFlashText",
                          "Review key concepts and objectives in a self-graded environment. Flash cards consist of "
                          "concepts and objectives to be covered in the test, and are useful in identifying areas "
                          "that require additional study.",
                          "text", c3->parentWidget()));
  c3->addWidget(button("cmdLaunchFlashCards", "Launch &Flash Cards", "<LAUNCH FLASHCARD MODE>", c3->parentWidget()));
  c3->addSpacing(8);
  heading(c3, "imgScoreHistory", "lblScoreHistory", "Score History", "subheading");
  c3->addWidget(textLabel("lblScoreText",
                          "View your score history report to track your progress and identify your weak areas.",
                          "text", c3->parentWidget()));
  c3->addWidget(button("cmdViewScore", "&View Score History", "<VIEW SCORE>", c3->parentWidget()));
  c3->addWidget(button("cmdDeleteScore", "&Delete Score History", "<DELETE SCORE>", c3->parentWidget()));
  c3->addSpacing(8);
  // The links: hidden until the configuration shows them.
  auto* links = new QGridLayout;
  links->setHorizontalSpacing(8);
  links->setVerticalSpacing(4);
  // Six rows of picture, label and button, all without captions or tags and all hidden.
  // Configuration lines address them by name, for example "lblLink3", to give them captions or
  // tags and show them.
  for (int i = 1; i <= 6; ++i) {
    auto* img = link(QString("imgLink%1").arg(i), QString(), QString(), c3->parentWidget());
    addClass(img, "");
    auto* lbl = link(QString("lblLink%1").arg(i), QString(), QString(), c3->parentWidget());
    auto* cmd = button(QString("cmdLink%1").arg(i), QString(), QString(), c3->parentWidget());
    for (QWidget* w : {static_cast<QWidget*>(img), static_cast<QWidget*>(lbl), static_cast<QWidget*>(cmd)}) w->hide();
    links->addWidget(img, i - 1, 0);
    links->addWidget(lbl, i - 1, 1);
    links->addWidget(cmd, i - 1, 2);
  }
  links->setColumnStretch(1, 1);
  c3->addLayout(links);
  c3->addStretch(1);
  return area;
}

QWidget* Frm2::buildFooter() {
  auto* footer = new QWidget(this);
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(18, 4, 18, 10);
  lblCopyRight_ = textLabel("lblCopyRight", "", "", footer);
  lblCopyRight_->setWordWrap(false);
  row->addWidget(lblCopyRight_, 1);
  auto* internet = link("lblInternetLink", QString(), QString(), footer);
  internet->hide();
  row->addWidget(internet);
  return footer;
}

QFrame* Frm2::panelFrame(const QString& name, const QString& title, const QString& closeName, QWidget*& body) {
  // The body is handed back through the reference so each caller can give it its own layout.
  auto* frame = new QFrame(page_);  // laid over the columns
  frame->setObjectName(name);
  addClass(frame, "panel");
  auto* shadow = new QGraphicsDropShadowEffect(frame);
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 4);
  shadow->setColor(QColor(0, 0, 0, 90));
  frame->setGraphicsEffect(shadow);
  auto* v = new QVBoxLayout(frame);
  v->setContentsMargins(0, 0, 0, 12);
  v->setSpacing(8);
  auto* titleRow = new QWidget(frame);
  auto* h = new QHBoxLayout(titleRow);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  QLabel* t = textLabel(name + "Title", title, "panelTitle", titleRow);
  h->addWidget(t, 1);
  v->addWidget(titleRow);
  // The close mark sits on the title strip.
  XpCmdButton* close = button(closeName, QString::fromUtf8("\u00d7"), QString(), frame, [this] { showPanel(Panel::None); });
  close->setMinimumHeight(0);
  close->setFixedSize(24, 22);
  // The body, created after it, is a later sibling and would paint over it. eventFilter raises it
  // again each time it moves.
  close->raise();
  frame->installEventFilter(this);
  body = new QWidget(frame);
  v->addWidget(body, 1);
  return frame;
}

QFrame* Frm2::buildOptionsPanel() {
  QWidget* body = nullptr;
  QFrame* frame = panelFrame("wndPanel1", "Test Options: Learning Mode", "cmdClose1", body);
  auto* v = new QVBoxLayout(body);
  v->setContentsMargins(18, 6, 18, 0);
  v->setSpacing(7);
  // A check box or option button of the panel, in its initial state.
  auto check = [&](auto*& box, const char* name, const char* text, bool on) {
    // The pointee type is taken from the pointer passed by reference, so one helper creates both
    // QCheckBox and QRadioButton. The three radio buttons share a parent and are auto-exclusive by
    // Qt's default, so they form one group with "Sometimes" on.
    box = new std::remove_reference_t<decltype(*box)>(text, body);
    box->setObjectName(name);
    box->setChecked(on);
    v->addWidget(box);
  };
  check(chkShuffle_, "chkShuffle", "Shuffle the questions into a random order", true);
  check(chkEnableBack_, "chkEnableBack", "Enable the \"Back\" button and the \"Mark Question\" feature", true);
  check(chkCheat_, "chkCheat", "Enable the \"Show Answers\" and \"Show Hint\" buttons", true);
  check(chkShowScore_, "chkShowScore", "Show my cumulative score during the test", true);
  v->addSpacing(4);
  check(optAlways_, "optAlwaysShowAnswer", "Always show me the correct answer after I have answered.", false);
  check(optSometimes_, "optSometimesShowAnswer", "Show me the correct answer only if I have answered incorrectly", true);
  check(optNever_, "optNeverShowAnswer", "Don't show me the correct answers until the end of the test", false);
  v->addSpacing(4);
  check(chkMissedOnly_, "chkMissedOnly", "Show only the questions I missed", false);
  v->addWidget(textLabel("lblMissedNote",
                         "When selecting this option, the category selectors will not have an effect (any missed "
                         "question in any category will be delivered).",
                         "note", body));
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  // Apply only closes the panel. The choices stay in the widgets until readChoices copies them
  // before the next command.
  XpCmdButton* apply = button("cmdApplyTestOptions", "Apply", QString(), body, [this] { showPanel(Panel::None); });
  apply->setFixedSize(100, 30);
  h->addWidget(apply);
  v->addLayout(h);
  // The frame is outside any layout, so this size is what placePanels centres, and it is what
  // eventFilter measures for the close mark.
  frame->resize(520, 380);
  return frame;
}

QFrame* Frm2::buildCategoriesPanel() {
  QWidget* body = nullptr;
  QFrame* frame = panelFrame("wndPanel2", "Configure Categories: Learning Mode", "cmdClose2", body);
  // Grid column 0 holds the categories in use, column 1 the move buttons and column 2 the unused
  // ones. Row 2 spans all three columns.
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(18, 6, 18, 0);
  grid->setHorizontalSpacing(10);
  grid->addWidget(textLabel("lblUse", "Use These Categories", "subheading", body), 0, 0);
  grid->addWidget(textLabel("lblNotUse", "Do Not Use These Categories", "subheading", body), 0, 2);
  use_ = new QListWidget(body);
  use_->setObjectName("lstCategoriesToUse");
  notUse_ = new QListWidget(body);
  notUse_->setObjectName("lstCategoriesNotToUse");
  grid->addWidget(use_, 1, 0);
  grid->addWidget(notUse_, 1, 2);
  auto* moves = new QVBoxLayout;
  moves->addStretch(1);
  // ">" (cmdRemove) moves the selected category out of the use list and ">>" moves them all. "<"
  // and "<<" bring them back. The name is captured by value for moveCategories.
  const char* const names[] = {"cmdRemove", "cmdRemoveAll", "cmdAdd", "cmdAddAll"};
  const char* const captions[] = {">", ">>", "<", "<<"};
  for (int i = 0; i < 4; ++i) {
    const QString which = names[i];
    XpCmdButton* b = button(names[i], captions[i], QString(), body, [this, which] { moveCategories(which); });
    b->setFixedSize(44, 28);
    moves->addWidget(b);
  }
  moves->addStretch(1);
  grid->addLayout(moves, 1, 1);
  auto* countRow = new QHBoxLayout;
  QLabel* countLabel = textLabel("lblNumOfQuestions", "Number of questions per category :", "text", body);
  countLabel->setWordWrap(false);
  countRow->addWidget(countLabel);
  count_ = new QComboBox(body);
  count_->setObjectName("cmbNumOfQuestions");
  // The choices come from the model. readChoices copies the shown text back into perCategory, so
  // the item texts must be what the model accepts.
  for (const std::string& c : launcher::perCategoryChoices()) count_->addItem(qs(c));
  count_->installEventFilter(this);
  countRow->addWidget(count_);
  countRow->addStretch(1);
  XpCmdButton* apply =
      button("cmdApplyConfigureCategories", "Apply", QString(), body, [this] { showPanel(Panel::None); });
  apply->setFixedSize(100, 30);
  countRow->addWidget(apply);
  grid->addLayout(countRow, 2, 0, 1, 3);
  frame->resize(600, 380);
  return frame;
}

QFrame* Frm2::buildAboutPanel() {
  QWidget* body = nullptr;
  QFrame* frame = panelFrame("wndPanel3", "About", "cmdClose3", body);
  auto* v = new QVBoxLayout(body);
  v->setContentsMargins(18, 10, 18, 0);
  auto* logo = new QLabel(body);
  logo->setObjectName("imgAboutLogo");
  logo->setAlignment(Qt::AlignCenter);
  logo->hide();
  v->addWidget(logo);
  lblAboutTestName_ = textLabel("lblAboutTestName", "", "heading", body);
  lblAboutTestName_->setAlignment(Qt::AlignCenter);
  v->addWidget(lblAboutTestName_);
  lblAboutCopyright_ = textLabel("lblAboutCopyright", "", "text", body);
  lblAboutCopyright_->setAlignment(Qt::AlignCenter);
  v->addWidget(lblAboutCopyright_);
  v->addStretch(1);
  frame->resize(440, 260);
  return frame;
}

bool Frm2::eventFilter(QObject* watched, QEvent* event) {
  // The test chooser and the count choice take no keys, except those that move the focus on.
  if ((watched == testList_ || watched == count_) &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    // Returning true swallows the key. Only Tab and Backtab pass, so focus can still leave the
    // combo.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return true;
  }
  if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
    // Only panel frames are filtered and are QFrames here. The combos fail the cast. A frame that
    // is not panels_[0] or [1] is taken as the third panel.
    if (auto* frame = qobject_cast<QFrame*>(watched)) {
      const QString closeName = frame == panels_[0] ? "cmdClose1" : frame == panels_[1] ? "cmdClose2" : "cmdClose3";
      if (auto* close = frame->findChild<XpCmdButton*>(closeName)) {
        // For example, on a 600-pixel-wide panel a 24-pixel close mark goes to x = 600 − 24 − 6 =
        // 570, y = 5.
        close->move(frame->width() - close->width() - 6, 5);
        close->raise();
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Frm2::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the launcher (a dialog would); it closes an open panel.
  if (event->key() == Qt::Key_Escape) {
    showPanel(Panel::None);
    return;
  }
  QDialog::keyPressEvent(event);
}

void Frm2::setPicture(QLabel* label, const std::string& file, int size) {
  // A size above zero only shrinks, keeping the aspect ratio. For example, a 100 x 50 picture with
  // size 72 becomes 72 x 36. Smaller pictures, and any picture when size is 0, keep their own
  // size. An unreadable file leaves the label as it was.
  if (!paths::exists(file)) return;  // missing pictures are skipped silently
  QPixmap pm(qpath(file));
  if (pm.isNull()) return;
  if (size > 0 && (pm.width() > size || pm.height() > size))
    pm = pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  label->setPixmap(pm);
  label->show();
}

void Frm2::loadBranding() {
  const std::string folder = model_.folder();
  // Every picture name is built from the test folder, prefix_ and a suffix by brandingFile.
  auto file = [&](const char* suffix) { return launcher::brandingFile(folder, prefix_, suffix); };
  auto named = [&](const char* name) { return findChild<QLabel*>(name); };
  setPicture(named("imgLogo"), file("_logo.jpg"), 72);
  const char* const modeIcons[] = {"imgLearningMode", "imgCertificationMode", "imgFlashCards", "imgScoreHistory"};
  // Column icons use _icon1 to _icon4 at 24 pixels; for example, i = 0 gives imgLearningMode
  // "_icon1.ico". The banner tools use _icon5 to _icon8 at 32 pixels, replacing the drawn glyphs.
  for (int i = 0; i < 4; ++i) setPicture(named(modeIcons[i]), file(("_icon" + std::to_string(i + 1) + ".ico").c_str()), 24);
  const char* const toolIcons[] = {"imgOptions", "imgCategories", "imgScores", "imgAbout"};
  for (int i = 0; i < 4; ++i) setPicture(named(toolIcons[i]), file(("_icon" + std::to_string(i + 5) + ".ico").c_str()), 32);
  QLabel* hover = named("imgHoverIcons");
  setPicture(hover, file("_hoverlogo.jpg"), 72);
  for (int i = 1; i <= 6; ++i) {
    QLabel* img = named(("imgLink" + std::to_string(i)).c_str());
    setPicture(img, file(("_imgLink" + std::to_string(i) + ".ico").c_str()), 20);
    // setPicture shows a label it fills, so each link picture is hidden again here.
    img->hide();  // shown when the configuration shows the link
  }
  setPicture(named("imgAboutLogo"), file("_AboutLogo.jpg"), 160);
}

void Frm2::fillTestList() {
  testList_->clear();
  for (const launcher::ListedTest& t : model_.tests()) testList_->addItem(qs(t.name));
  // Index -1 shows the placeholder prompt and leaves no test selected.
  testList_->setCurrentIndex(-1);
}

void Frm2::start() {
  model_.start();
  fillTestList();
  lblTitleShadow_->setText(qs(model_.texts().title));
  // The title and About labels copy the texts set a moment earlier. Configuration lines are
  // applied afterwards, so a caption they change is not copied into the About panel.
  lblTitle_->setText(lblTitleShadow_->text());
  lblCopyRight_->setText(qs(model_.texts().notice));
  setWindowTitle(lblTitleShadow_->text());
  loadBranding();
  lblAboutTestName_->setText(windowTitle());
  lblAboutCopyright_->setText(lblCopyRight_->text());
  // The configuration lines; those that fail are passed over.
  const std::string cfg = launcher::brandingFile(model_.folder(), prefix_, "_cfg.txt");
  for (const ConfigSetting& s : launcher::readConfig(cfg)) applySetting(s);
  // With one test the chooser is hidden and its heading shows that test's name. The model is told
  // directly because setCurrentIndex does not fire activated. selectListPosition then returns
  // false, since the chooser is not shown.
  if (model_.tests().size() == 1) {
    testList_->hide();
    lblPracticeTests_->setText(qs(model_.tests()[0].name));
    testList_->setCurrentIndex(0);
    model_.selectTest(0);
    showSelection();
  }
  // Centred on the screen.
  const QRect area = ui::availableArea(this);
  QRect placed = rect();
  placed.moveCenter(area.center());
  // The max keeps the top-left corner inside the free area when the window is larger than it. For
  // example, a 960-wide window on a 1920-wide area starting at 0 goes to x = 480.
  move(std::max(placed.left(), area.left()), std::max(placed.top(), area.top()));
}

void Frm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The frame is known only once the window manager has framed the window, shortly after it is
  // shown; look a few times.
  for (int delay : {100, 400, 1000}) QTimer::singleShot(delay, this, [this] { ui::keepFrameOnScreen(this); });
}

bool Frm2::applySetting(const ConfigSetting& s) {
  // The property name is compared lower-cased. The control name is matched exactly by findChild.
  const QString property = qs(vb::lcase(s.property));
  const QString value = qs(s.value);
  // An empty control means the window itself, and only its caption is supported.
  if (s.control.empty()) {
    if (property == "caption") {
      setWindowTitle(value);
      return true;
    }
    return false;
  }
  QWidget* target = findChild<QWidget*>(qs(s.control));
  if (!target) return false;
  if (property == "caption") {
    if (auto* b = qobject_cast<XpCmdButton*>(target)) {
      b->setCaption(value);
    } else if (auto* l = qobject_cast<QLabel*>(target)) {
      l->setText(value);
      if (l == lblTitleShadow_) lblTitle_->setText(value);  // the title follows its shadow
    } else {
      return false;
    }
    return true;
  }
  // The comma sets the Tag and yields true. commandTextOf reads this property, so the element's
  // command changes without touching its caption.
  if (property == "tag") return target->setProperty("Tag", value), true;
  if (property == "visible" || property == "enabled") {
    bool on = false;
    // For example, "yes" shows or enables the control, "0" hides or disables it, and "maybe"
    // rejects the line and leaves it unchanged.
    if (!readTruth(s.value, on)) return false;
    if (property == "visible")
      target->setVisible(on);
    else
      target->setEnabled(on);
    return true;
  }
  if (property == "tooltiptext") return target->setToolTip(value), true;
  if (property == "picture") {
    auto* l = qobject_cast<QLabel*>(target);
    if (!l) return false;
    // The picture path is resolved within the branding folder of the test folder. A missing file
    // rejects the line, and a found one is scaled to at most 32 pixels.
    const std::string path = paths::resolveIn(model_.folder() + launcher::kBrandingFolder + "/", s.value);
    if (!paths::exists(path)) return false;
    setPicture(l, path, 32);
    return true;
  }
  return false;
}

void Frm2::showSelection() {
  lblSelectedTest_->setText(qs(model_.selectedName()));
  lblSummary_->setText(qs(model_.summary()));
  refreshCategories();
}

// Both lists are rebuilt from the model each time, so row numbers match the model's order and any
// selection is lost.
void Frm2::refreshCategories() {
  use_->clear();
  notUse_->clear();
  for (const std::string& c : model_.categoriesToUse()) use_->addItem(qs(c));
  for (const std::string& c : model_.categoriesNotToUse()) notUse_->addItem(qs(c));
}

void Frm2::moveCategories(const QString& which) {
  // With nothing selected, currentRow is -1 and nothing moves, but the lists are still refreshed.
  // Any name other than the three tested means add all.
  if (which == "cmdRemove") {
    if (use_->currentRow() >= 0) model_.removeCategory(static_cast<size_t>(use_->currentRow()));
  } else if (which == "cmdAdd") {
    if (notUse_->currentRow() >= 0) model_.addCategory(static_cast<size_t>(notUse_->currentRow()));
  } else if (which == "cmdRemoveAll") {
    model_.removeAllCategories();
  } else {
    model_.addAllCategories();
  }
  refreshCategories();
}

bool Frm2::selectListPosition(int index) {
  // isVisibleTo is false in the one-test case, when the chooser is hidden.
  if (!testList_->isVisibleTo(this) || index < 0 || index >= testList_->count()) return false;
  testList_->setCurrentIndex(index);
  // Emitting activated runs the connected handler as a student's choice would: the model selects
  // the test and the labels refresh.
  emit testList_->activated(index);
  return true;
}

void Frm2::readChoices() {
  launcher::LearningOptions& o = model_.options();
  o.shuffle = chkShuffle_->isChecked();
  o.enableBack = chkEnableBack_->isChecked();
  o.cheat = chkCheat_->isChecked();
  o.showScore = chkShowScore_->isChecked();
  o.missedOnly = chkMissedOnly_->isChecked();
  // Always wins, then Never. With neither checked, the choice is WhenWrong.
  o.answers = optAlways_->isChecked() ? launcher::AnswerDisplay::Always
              : optNever_->isChecked() ? launcher::AnswerDisplay::Never
                                       : launcher::AnswerDisplay::WhenWrong;
  model_.perCategory() = fromQs(count_->currentText());
}

void Frm2::run(QWidget* element) {
  readChoices();
  // Choices are read before every command, so the model uses the panels' current state even when
  // Apply was never pressed.
  model_.runCommandText(fromQs(commandTextOf(element)), *this);
}

QWidget* Frm2::findElement(const QString& text) const {
  const QString wanted = text.trimmed();
  // By command text first, then by the caption as shown (without its "&") and by control name.
  const std::function<QString(const QWidget*)> keys[] = {
      [](const QWidget* w) { return commandTextOf(w); },
      [](const QWidget* w) {
        if (const auto* b = qobject_cast<const XpCmdButton*>(w)) return QString(b->caption()).remove(u'&');
        if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
        return QString();
      },
      [](const QWidget* w) { return w->objectName(); },
  };
  for (const auto& key : keys)
    for (QWidget* w : elements_)
      if (w->isVisibleTo(this) && w->isEnabled() && key(w).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

void Frm2::clickElement(QWidget* element) {
  // Other widget kinds are ignored.
  if (auto* b = qobject_cast<XpCmdButton*>(element))
    b->click();
  else if (auto* l = qobject_cast<ClickLabel*>(element))
    l->click();
}

void Frm2::placePanels() {
  // columns_ sits in page_'s layout, so its geometry is in page_ coordinates, the same as the
  // panels' parent. Each panel is centred over the three columns by the size it was given with
  // resize.
  const QRect area = columns_->geometry();
  for (QFrame* p : panels_) p->move(area.center() - QPoint(p->width() / 2, p->height() / 2));
}

void Frm2::showPanel(Panel panel) {
  panel_ = panel;
  placePanels();
  for (int i = 0; i < 3; ++i) {
    // A panel whose integer value is 1, 2 or 3 shows panels_[0], [1] or [2] (options, categories,
    // About) and raises it. Every other value hides all three.
    const bool shown = static_cast<int>(panel) == i + 1;
    panels_[i]->setVisible(shown);
    if (shown) panels_[i]->raise();
  }
}

void Frm2::setBusy(bool busy) {
  // The override cursors stack: each true must be matched by one false, since each restore removes
  // one cursor.
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void Frm2::closeLauncher() {
  closing_ = true;
  close();
}

void Frm2::closeEvent(QCloseEvent* event) {
  // The close is always accepted, whether it comes from closeLauncher or the frame's close box,
  // and onClosed_ runs in both cases when set.
  event->accept();
  if (onClosed_) onClosed_();
}

}  // namespace quiz::ui
