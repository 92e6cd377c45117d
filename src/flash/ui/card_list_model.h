#pragma once
// The card list as a model: one row per card of the set in the list's order, four columns (card
// number, status, weight, topic), the state's colour and icon. Rows are drawn only as they scroll
// into view, so a set of tens of thousands of cards opens and sorts at once.
#include <QAbstractTableModel>

#include "flash/card_set.h"

namespace quiz::ui {

class CardListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit CardListModel(flash::CardSet& cards, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The card set changed its order (sorted) or was replaced.
  void refreshAll();
  // The card at a list position changed its state.
  void refreshRow(size_t row);

 private:
  flash::CardSet& cards_;
};

}  // namespace quiz::ui
