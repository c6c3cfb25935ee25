#pragma once

// How the connection dialogs move credentials between a connection and a parameter form.

#include "platform/connections/ConnectionTypes.h"

class QVUXQueryView;
class QWidget;

namespace ui::param::model {
class Form;
}

/// A view that owns the form. Its password parameters become masked plain texts, so that their
/// values reach the connection manager, which does the encrypting, as they were typed.
QVUXQueryView *createCredentialsView(std::unique_ptr<ui::param::model::Form> form, QWidget *parent);

NamedValues valuesOf(const QVUXQueryView &view);
/// Names that the form lacks are skipped.
void showValues(QVUXQueryView &view, const NamedValues &values);

/// Gives a dialog the height that its contents now ask for.
void fitHeightToContents(QWidget *dialog);
