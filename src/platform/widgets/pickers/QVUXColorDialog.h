#pragma once

#include <QColorDialog>

/// Qt's dialog does all that a colour needs.
using QVUXColorDialog = QColorDialog;
