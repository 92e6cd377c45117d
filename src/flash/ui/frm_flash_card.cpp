/*
 * Shows the cards of a FlashSession: two card faces on the left, a list of every card on the
 * right, and a draggable splitter between them. The constructor and the build methods create the
 * widgets, and load() then fills them from the session. Each control first changes the session and
 * then refreshes only what it affects, such as the faces, one list row or all rows, and the status
 * bar. Most then write a transcript line through the runner and emit cardShown. relayout() turns
 * the session-independent layout, computed in twips from the work area and split_, into pixel
 * geometry and column widths. It runs on show, on resize and while the splitter is dragged.
 */
#include "flash/ui/frm_flash_card.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <array>

#include "common/ui/dialog_settings.h"
#include "common/ui/modal_runner.h"
#include "common/ui/qt_text.h"
#include "common/vbtext.h"
#include "flash/flash_printing.h"
#include "flash/ui/card_list_model.h"
#include "flash/ui/flash_icons.h"
#include "flash/ui/flash_windows.h"
#include "results/ui/print_jobs.h"
#include "common/units.h"
#include "common/ui/qt_colour.h"

namespace quiz::ui {

using flash::Column;

namespace {

// Converts each of the four twip fields separately, so width and height are rounded apart from
// left and top.
QRect px(const TwipRect& r) { return {units::twipsToPixels(r.left), units::twipsToPixels(r.top), units::twipsToPixels(r.width), units::twipsToPixels(r.height)}; }


// The #rrggbb form, without alpha, is what the style sheets below take.
QString hexColour(const QColor& c) { return c.name(QColor::HexRgb); }

}  // namespace

frmFlashCard::frmFlashCard(flash::FlashSession& session, Prompts& prompts, ModalRunner& runner, QWidget* parent)
    : QMainWindow(parent), session_(session), prompts_(prompts), runner_(runner) {
  setObjectName("frmFlashCard");
  // The window is not destroyed when it is closed. closeEvent only hides it and hands the end to
  // the session.
  setAttribute(Qt::WA_DeleteOnClose, false);
  buildMenus();
  buildToolbar();

  work_ = new QWidget(this);
  work_->setObjectName("work");
  work_->setAttribute(Qt::WA_StyledBackground);
  work_->setStyleSheet("QWidget#work { background: rgb(230,235,242); }");
  setCentralWidget(work_);
  Picture1_ = new QWidget(work_);
  Picture1_->setObjectName("Picture1");
  Picture2_ = new QWidget(work_);
  Picture2_->setObjectName("Picture2");
  Label1_ = new QLabel(work_);
  Label1_->setObjectName("Label1");
  Label1_->setCursor(Qt::SplitHCursor);
  Label1_->setToolTip("Drag to change the sizes of the cards and the list");
  // Filtered for the press, move and release that drag the split between the cards and the list.
  Label1_->installEventFilter(this);
  lblPanel1_ = new QLabel(work_);
  lblPanel1_->setObjectName("lblPanel1");
  // Hidden; it only holds the split ratio as text, which relayout() sets.
  lblPanel1_->hide();
  buildFaces();

  ListView1_ = new QTreeView(Picture2_);
  ListView1_->setObjectName("ListView1");
  ListView1_->setRootIsDecorated(false);
  ListView1_->setUniformRowHeights(true);
  ListView1_->setAlternatingRowColors(false);
  ListView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1_->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1_->setAllColumnsShowFocus(true);
  ListView1_->header()->setSectionsMovable(true);
  ListView1_->header()->setSectionsClickable(true);
  ListView1_->header()->setStretchLastSection(false);
  ListView1_->setStyleSheet(
      "QTreeView { background: white; font-size: 10pt; }"
      "QTreeView::item { padding: 2px 0; }");
  // The row on show: a light band that keeps its text readable.
  QPalette listColours = ListView1_->palette();
  listColours.setColor(QPalette::Highlight, QColor(207, 224, 247));
  listColours.setColor(QPalette::HighlightedText, QColor(20, 20, 20));
  ListView1_->setPalette(listColours);
  // sectionClicked passes the logical section, so the column stays the model's column even after
  // the user drags the headings into another order.
  connect(ListView1_->header(), &QHeaderView::sectionClicked, this,
          [this](int section) { sortBy(static_cast<Column>(section)); });

  status_ = new QLabel(this);
  status_->setObjectName("StatusBar1");
  statusBar()->addWidget(status_, 1);
  statusBar()->setSizeGripEnabled(true);
}

frmFlashCard::~frmFlashCard() = default;

QAction* frmFlashCard::menuEntry(QMenu* menu, const QString& text, const char* name) {
  QAction* a = menu->addAction(text);
  a->setObjectName(name);
  return a;
}

QAction* frmFlashCard::action(const QString& objectName) const { return findChild<QAction*>(objectName); }

void frmFlashCard::buildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  QAction* print = menuEntry(file, "Print current flashcard", "mnuprintcurrent");
  print->setIcon(toolIcon(ToolIcon::Print));
  print->setShortcut(QKeySequence::Print);
  connect(print, &QAction::triggered, this, &frmFlashCard::printCurrent);
  QAction* separator = file->addSeparator();
  separator->setObjectName("mnuSep1");
  QAction* exit = menuEntry(file, "Exit", "mnuExit");
  connect(exit, &QAction::triggered, this, &frmFlashCard::closeWindow);

  QMenu* options = menuBar()->addMenu("&Options");
  connect(menuEntry(options, "Flashcard Color", "mnuFlashcardColor"), &QAction::triggered, this,
          [this] { openColourChooser(true); });
  connect(menuEntry(options, "Text Color", "mnuTextColor"), &QAction::triggered, this,
          [this] { openColourChooser(false); });
  options->addSeparator();
  QMenu* sizes = options->addMenu("Text Size");
  for (size_t i = 0; i < flash::kTextSizes.size(); ++i) {
    const int points = flash::kTextSizes[i];
    const std::string name = "mnu" + std::to_string(points) + "pt";
    QAction* a = menuEntry(sizes, QString("%1 pt.").arg(points), name.c_str());
    a->setCheckable(true);
    // 12 pt starts checked. The entries are not in an exclusive group, so setTextSize() unchecks
    // the others itself.
    a->setChecked(points == 12);
    connect(a, &QAction::triggered, this, [this, points] { setTextSize(points); });
    sizeActions_[i] = a;
  }
  options->addSeparator();
  const std::array<std::pair<const char*, const char*>, 3> toggles{
      {{"Auto Reveal Answer", "mnuAutoReveal"}, {"Display Topic", "mnuTopic"}, {"Display Weight/Point Value", "mnuWeight"}}};
  // Runs parallel to toggles: the option name at each index must belong to the menu entry at the
  // same index, because setOption() maps the name back to that entry.
  const std::array<const char*, 3> names{"autoreveal", "topic", "weight"};
  for (size_t i = 0; i < toggles.size(); ++i) {
    QAction* a = menuEntry(options, toggles[i].first, toggles[i].second);
    a->setCheckable(true);
    const std::string option = names[i];
    // triggered carries the new checked state of the checkable entry, which becomes the option's
    // value.
    connect(a, &QAction::triggered, this, [this, option](bool on) { setOption(option, on); });
  }

  QMenu* help = menuBar()->addMenu("&Help");
  connect(menuEntry(help, "Help Using Flashcards", "mnuHelpUsing"), &QAction::triggered, this,
          &frmFlashCard::openHelp);
  connect(menuEntry(help, "About Flashcards", "mnuAbout"), &QAction::triggered, this, &frmFlashCard::openAbout);
}

void frmFlashCard::buildToolbar() {
  Toolbar1_ = addToolBar("Flashcards");
  Toolbar1_->setObjectName("Toolbar1");
  Toolbar1_->setMovable(false);
  Toolbar1_->setIconSize(QSize(24, 24));
  Toolbar1_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  const auto button = [this](ToolIcon icon, const QString& text, const char* name, const QString& tip) {
    QAction* a = Toolbar1_->addAction(toolIcon(icon), text);
    a->setObjectName(name);
    a->setToolTip(tip);
    return a;
  };
  Toolbar1_->addSeparator();
  connect(button(ToolIcon::Back, " Back ", "tbBack", "The previous card (from the first to the last)"),
          &QAction::triggered, this, &frmFlashCard::pressBack);
  connect(button(ToolIcon::Next, " Next ", "tbNext", "The next card (from the last to the first)"),
          &QAction::triggered, this, &frmFlashCard::pressNext);
  Toolbar1_->addSeparator();
  connect(button(ToolIcon::Correct, " Correct ", "tbCorrect", "I knew this card"), &QAction::triggered, this,
          [this] { judge(true); });
  connect(button(ToolIcon::Incorrect, " Incorrect ", "tbIncorrect", "I did not know this card"),
          &QAction::triggered, this, [this] { judge(false); });
  Toolbar1_->addSeparator();
  connect(button(ToolIcon::Grade, " Grade ", "tbGrade", "How you have graded yourself so far"), &QAction::triggered,
          this, &frmFlashCard::openGrade);
}

void frmFlashCard::buildFaces() {
  const auto label = [this](const char* name) {
    auto* l = new QLabel(Picture1_);
    l->setObjectName(name);
    return l;
  };
  // Among siblings, the creation order is the stacking order: the shadows, then the card labels,
  // then the text edits drawn on top of them.
  lblQshadow_ = label("lblQshadow");
  lblAshadow_ = label("lblAshadow");
  txtQ_ = label("txtQ");
  txtA_ = label("txtA");
  // Translucent black, so each shadow darkens whatever lies behind it.
  for (QLabel* shadow : {lblQshadow_, lblAshadow_}) shadow->setStyleSheet("background: rgba(0, 0, 0, 90);");
  const auto face = [this](const char* name) {
    auto* f = new QTextEdit(Picture1_);
    f->setObjectName(name);
    f->setReadOnly(true);
    f->setFrameShape(QFrame::NoFrame);
    f->setAcceptRichText(false);
    // The faces never keep the focus: the arrow keys keep moving through the list.
    f->setFocusPolicy(Qt::NoFocus);
    f->viewport()->setCursor(Qt::ArrowCursor);
    // The viewport gets the mouse clicks, and a release on the answer reveals it. The edit itself
    // gets FocusIn, which eventFilter sends back to the list.
    f->viewport()->installEventFilter(this);
    f->installEventFilter(this);
    return f;
  };
  txtQuestion_ = face("txtQuestion");
  txtAnswer_ = face("txtAnswer");
  txtAnswer_->viewport()->setCursor(Qt::PointingHandCursor);
  txtAnswer_->setToolTip("Click to see the answer");
}

void frmFlashCard::load() {
  // 1. Caption; 2. the print entry; 3. 80 % of the screen.
  setWindowTitle(qs(session_.caption()));
  const bool print = session_.printAllowed();
  action("mnuprintcurrent")->setVisible(print);
  action("mnuSep1")->setVisible(print);
  // Example: an available area of 1920 by 1040 gives a window of 1536 by 832, placed 192 px in and
  // 104 px down so that it is centred.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    resize(s.width() * 8 / 10, s.height() * 8 / 10);
    move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
  }
  // 4. Fewer than two cards end the program; 6. the list.
  session_.load();
  // The model is made only after session_.load() has filled the cards. selectListRow() and
  // showCard() below depend on it.
  model_ = new CardListModel(session_.cards(), this);
  ListView1_->setModel(model_);
  connect(ListView1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // Selecting the session's own row from code, after Next, Back or a sort, also raises
            // this signal. The row check keeps that from running clickRow() and recording the card
            // twice.
            if (current.isValid() && static_cast<size_t>(current.row()) != session_.row())
              clickRow(static_cast<size_t>(current.row()));
          });
  // 5. The test's appearance.
  const AppearanceBlock& a = session_.appearance();
  cardColour_ = toQColor(a.mainBackground.rgb());
  textColour_ = toQColor(a.questionTextColour.rgb());
  // A blank or empty font name after trimming falls back to Verdana.
  QFont font(qs(vb::trim(a.questionFont).empty() ? std::string("Verdana") : vb::trim(a.questionFont)));
  font.setPointSize(session_.options().textSize);
  // The font is bold only when the flag is exactly "1" after trimming.
  font.setBold(vb::trim(a.questionFontFlag) == "1");
  txtQuestion_->setFont(font);
  txtAnswer_->setFont(font);
  // Both colours are stored before any sheet is built, because each sheet uses both of them.
  setCardColour(cardColour_);
  setFaceTextColour(textColour_);
  // 7. The first card.
  selectListRow(session_.row());
  showCard();
  relayout();
}

// Every face and card sheet holds both the background and the text colour. A text colour change
// therefore rebuilds all four sheets with the current card colour.
void frmFlashCard::setFaceTextColour(const QColor& colour) {
  textColour_ = colour;
  setCardColour(cardColour_);
}

void frmFlashCard::setCardColour(const QColor& colour) {
  cardColour_ = colour;
  const QString face = QString("QTextEdit { background: %1; color: %2; border: none; }")
                           .arg(hexColour(cardColour_), hexColour(textColour_));
  txtQuestion_->setStyleSheet(face);
  txtAnswer_->setStyleSheet(face);
  // darker(140) divides the brightness by 1.4: a white card (255) gets a border of about 182.
  const QString card = QString("QLabel { background: %1; color: %2; border: 1px solid %3; border-radius: 6px; }")
                           .arg(hexColour(cardColour_), hexColour(textColour_), hexColour(cardColour_.darker(140)));
  txtQ_->setStyleSheet(card);
  txtA_->setStyleSheet(card);
}

void frmFlashCard::selectListRow(size_t row) {
  // Does nothing before load() has made the model, or for a row past the last card.
  if (!model_ || row >= session_.cards().size()) return;
  const QModelIndex index = model_->index(static_cast<int>(row), 0);
  // ClearAndSelect with Rows keeps exactly one whole row selected in the single-selection view.
  ListView1_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ListView1_->scrollTo(index);
}

void frmFlashCard::showCard() {
  refreshFaces();
  // Only the list row on show is refreshed, so its entry matches the session after the move.
  model_->refreshRow(session_.row());
  status_->setText(qs(session_.statusText()));
  recordCard();
}

void frmFlashCard::refreshFaces() {
  // The faces hold plain text; their CR LF line ends become the editor's line breaks.
  txtQuestion_->setPlainText(qs(session_.frontFace()).replace("\r\n", "\n"));
  txtAnswer_->setPlainText(qs(session_.backFace()).replace("\r\n", "\n"));
}

void frmFlashCard::recordCard() {
  const flash::Card& card = session_.card();
  // The position is written 1-based, followed by the card's own number, its state, and both faces
  // as the session gives them now.
  runner_.record("card", {std::to_string(session_.row() + 1), std::to_string(card.number),
                          flash::stateText(card.state), session_.frontFace(), session_.backFace()});
  emit cardShown();
}

void frmFlashCard::clickRow(size_t row) {
  if (row >= session_.cards().size()) return;
  // The session moves first, so the list selection and the faces follow the row it now holds.
  session_.showRow(row);
  selectListRow(row);
  showCard();
}

void frmFlashCard::pressNext() {
  // Any wrap at either end is the session's doing; the window shows whatever row it then reports.
  session_.next();
  selectListRow(session_.row());
  showCard();
}

void frmFlashCard::pressBack() {
  session_.back();
  selectListRow(session_.row());
  showCard();
}

void frmFlashCard::reveal() {
  // Only the faces and the transcript change; the list row and the status bar stay as they are.
  session_.reveal();
  refreshFaces();
  recordCard();
}

void frmFlashCard::judge(bool correct) {
  // The faces stay as they are; only the judged card's list row and the transcript change.
  session_.judge(correct);
  model_->refreshRow(session_.row());
  recordCard();
}

void frmFlashCard::sortBy(Column column) {
  session_.sortBy(column);
  // Every row is refreshed, because the sort can move any card.
  model_->refreshAll();
  ListView1_->header()->setSortIndicatorShown(true);
  ListView1_->header()->setSortIndicator(static_cast<int>(column),
                                         session_.cards().sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
  // The row the session reports after the sort is selected again, so the selection follows the
  // card on show.
  selectListRow(session_.row());
  status_->setText(qs(session_.statusText()));
  recordCard();
}

// A name other than the three below changes neither the options nor the menu.
void frmFlashCard::setOption(const std::string& name, bool on) {
  flash::FlashOptions& o = session_.options();
  const char* control = nullptr;
  if (name == "autoreveal") {
    o.autoReveal = on;
    control = "mnuAutoReveal";
  } else if (name == "topic") {
    o.topic = on;
    control = "mnuTopic";
  } else if (name == "weight") {
    o.weight = on;
    control = "mnuWeight";
  }
  // setChecked does not emit triggered. Setting the entry from replay or tests therefore keeps the
  // menu in step without calling setOption again.
  if (control) action(control)->setChecked(on);
}

bool frmFlashCard::setTextSize(int points) {
  const auto it = std::find(flash::kTextSizes.begin(), flash::kTextSizes.end(), points);
  // A size the menu does not offer leaves the menu, the options and the fonts as they were.
  if (it == flash::kTextSizes.end()) return false;
  for (size_t i = 0; i < sizeActions_.size(); ++i) sizeActions_[i]->setChecked(flash::kTextSizes[i] == points);
  session_.options().textSize = points;
  for (QTextEdit* face : {txtQuestion_, txtAnswer_}) {
    // Only the point size changes; the family and the bold flag set by load() stay.
    QFont f = face->font();
    f.setPointSize(points);
    face->setFont(f);
  }
  return true;
}

void frmFlashCard::openGrade() { runGradeWindow(session_, prompts_, runner_, this); }

void frmFlashCard::openColourChooser(bool cardColourChooser) { runColourChooser(*this, cardColourChooser, runner_); }

void frmFlashCard::openHelp() { runFlashHelp(runner_, this); }

void frmFlashCard::openAbout() { runFlashAbout(session_, runner_, this); }

void frmFlashCard::printCurrent() {
  // Guarded here as well, because the method can be called without the menu entry, which load()
  // hides when printing is off.
  if (!session_.printAllowed()) return;
  const flash::CardPrint card = session_.printable();
  runPrintJob(
      prompts_,
      [&card](results::PrintDevice& device) {
        // The wait cursor covers only the printCard call and is restored before the result is
        // returned.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool sent = flash::printCard(device, card);
        QApplication::restoreOverrideCursor();
        return sent;
      },
      flash::kCardPrintedMessage, flash::kCardPrintedTitle);
}

void frmFlashCard::closeWindow() {
  // closing_ makes any second call, such as Exit after a close request, do nothing, so the session
  // is closed only once.
  if (closing_) return;
  closing_ = true;
  hide();
  session_.close();
}

void frmFlashCard::closeEvent(QCloseEvent* event) {
  // The close is refused at the Qt level. closeWindow() only hides the window and leaves what
  // follows to the session.
  event->ignore();
  closeWindow();
}

void frmFlashCard::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The layout depends on the work area's size, which is final only once the window is shown or
  // resized.
  relayout();
}

void frmFlashCard::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  relayout();
}

void frmFlashCard::relayout() {
  // The layout is computed in twips from the work area and the current split, and each rectangle
  // is then converted back to pixels.
  layout_ = flash::layoutFlashWindow(units::pixelsToTwips(work_->width()), units::pixelsToTwips(work_->height()), split_);
  lblPanel1_->setText(QString::number(split_, 'f', 2));
  Picture1_->setGeometry(px(layout_.cardArea));
  Label1_->setGeometry(px(layout_.splitter));
  Picture2_->setGeometry(px(layout_.listArea));
  txtQ_->setGeometry(px(layout_.frontCard));
  txtA_->setGeometry(px(layout_.backCard));
  lblQshadow_->setGeometry(px(layout_.frontShadow));
  lblAshadow_->setGeometry(px(layout_.backShadow));
  txtQuestion_->setGeometry(px(layout_.frontFace));
  txtAnswer_->setGeometry(px(layout_.backFace));
  ListView1_->setGeometry(px(layout_.list));
  // The columns: 20, 28, 20 and 28 per cent of the list area's width. Where the card number with
  // its row icon needs more than its share (large text, a narrow window), the status and topic
  // columns lend it what they do not need themselves, so the number is never cut short.
  const int listWidth = units::twipsToPixels(layout_.listArea.width);
  std::array<int, flash::kColumnWidthPercent.size()> widths{};
  for (size_t i = 0; i < widths.size(); ++i) widths[i] = listWidth * flash::kColumnWidthPercent[i] / 100;
  const QAbstractItemView* view = ListView1_;  // the tree view keeps its size hints protected
  // Example: a 400 px list gives widths 80, 112, 80 and 112. If the number column needs 110, the
  // shortfall is 30. A status column needing 90 lends 22, leaving the shortfall at 8; a topic
  // column needing 100 lends the last 8. The widths end as 110, 90, 80 and 104.
  int shortfall = view->sizeHintForColumn(0) - widths[0];
  for (const int lender : {1, 3}) {
    if (shortfall <= 0) break;
    const int spare = std::max(0, widths[lender] - view->sizeHintForColumn(lender));
    const int lent = std::min(spare, shortfall);
    widths[lender] -= lent;
    widths[0] += lent;
    shortfall -= lent;
  }
  // The sections are resized by logical index, so the widths stay with their columns after the
  // headings are moved.
  for (size_t i = 0; i < widths.size(); ++i) ListView1_->header()->resizeSection(static_cast<int>(i), widths[i]);
}

bool frmFlashCard::eventFilter(QObject* watched, QEvent* event) {
  // Label1_'s filter is installed before the faces and the list exist, so events arriving before
  // then go straight to the base class.
  if (!txtAnswer_ || !ListView1_) return QMainWindow::eventFilter(watched, event);
  if (watched == Label1_) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() == Qt::LeftButton) {
        dragging_ = true;
        // Recorded in the splitter label's own coordinates.
        dragStartX_ = static_cast<int>(m->position().x());
      }
    } else if (event->type() == QEvent::MouseMove && dragging_) {
      auto* m = static_cast<QMouseEvent*>(event);
      // relayout() moves the label along with the split. Measured in the label's own coordinates,
      // dx is therefore the pointer's motion relative to where the splitter now is.
      const int dx = static_cast<int>(m->position().x()) - dragStartX_;
      split_ = flash::draggedSplit(units::pixelsToTwips(work_->width()), split_, units::pixelsToTwips(dx));
      relayout();
    } else if (event->type() == QEvent::MouseButtonRelease) {
      dragging_ = false;
    }
    // Returning false lets the label handle these events as well.
    return false;
  }
  if (watched == txtAnswer_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    // A release anywhere on the answer face reveals the answer and returns the focus to the list;
    // the event is consumed.
    reveal();
    ListView1_->setFocus();
    return true;
  }
  if ((watched == txtQuestion_ || watched == txtAnswer_) && event->type() == QEvent::FocusIn) {
    // The focus is passed on so that the arrow keys keep driving the list.
    ListView1_->setFocus();
    return false;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace quiz::ui
