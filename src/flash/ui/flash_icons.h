#pragma once
// The flash program's own pictures, drawn rather than loaded: the row icon of each card state
// and the toolbar's icons. They are drawn at twice their size so they stay sharp on screens with
// a device pixel ratio of 2.
#include <QIcon>

#include "flash/card_set.h"

namespace quiz::ui {

QIcon stateIcon(flash::CardState state);

enum class ToolIcon { Back, Next, Correct, Incorrect, Grade, Print };
QIcon toolIcon(ToolIcon icon);

}  // namespace quiz::ui
