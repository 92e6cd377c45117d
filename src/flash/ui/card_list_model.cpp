/*
 * Serves the card set to a Qt view straight from the CardSet reference, keeping no copy of its
 * own. Each data call looks up the card at the requested row in the set's current order. Because
 * the model holds no rows, a sort or a state change appears only after the window calls refreshAll
 * or refreshRow.
 */
#include "flash/ui/card_list_model.h"

#include <QColor>

#include "common/ui/qt_text.h"
#include "flash/ui/flash_icons.h"
#include "common/ui/qt_colour.h"

namespace quiz::ui {

using flash::Column;

CardListModel::CardListModel(flash::CardSet& cards, QObject* parent) : QAbstractTableModel(parent), cards_(cards) {}

int CardListModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows, so child indexes have none.
  return parent.isValid() ? 0 : static_cast<int>(cards_.size());
}

int CardListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(flash::kColumnTitles.size());
}

QVariant CardListModel::data(const QModelIndex& index, int role) const {
  // A row at or past the set's size gives an empty value instead of reading outside the set.
  if (!index.isValid() || static_cast<size_t>(index.row()) >= cards_.size()) return {};
  const flash::Card& card = cards_.atRow(static_cast<size_t>(index.row()));
  const auto column = static_cast<Column>(index.column());
  switch (role) {
    case Qt::DisplayRole:
      switch (column) {
        case Column::Number: return qs(flash::cardRowText(card.number));
        case Column::Status: return qs(flash::stateText(card.state));
        case Column::Weight: return qs(card.weight);
        case Column::Topic: return qs(card.topic);
      }
      return {};
    case Qt::ForegroundRole: {
      // Every column of a row takes the colour of its card's state.
      const Rgb c = flash::stateColour(card.state);
      return toQColor(c);
    }
    case Qt::DecorationRole:
      // Only the card-number column carries the state icon.
      if (column == Column::Number) return stateIcon(card.state);
      return {};
    case Qt::TextAlignmentRole:
      return column == Column::Weight ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant CardListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || static_cast<size_t>(section) >= flash::kColumnTitles.size()) return {};
  return QString::fromLatin1(flash::kColumnTitles[static_cast<size_t>(section)]);
}

void CardListModel::refreshAll() {
  // The layout signals tell views that the row order changed, and dataChanged over the whole table
  // makes them draw every cell again. That last signal is skipped on an empty set, where
  // rowCount() - 1 is -1 and the index would be invalid.
  emit layoutAboutToBeChanged();
  emit layoutChanged();
  if (!cards_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void CardListModel::refreshRow(size_t row) {
  if (row >= cards_.size()) return;
  const int r = static_cast<int>(row);
  // Only this row's cells are redrawn, from the first column to the last.
  emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

}  // namespace quiz::ui
