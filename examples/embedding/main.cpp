// A host's own dialog with a reader prompt and a parameter form inside it.
//
//     embedding [CSV-FILE] [--accept]
//
// With --accept it presses OK itself as soon as that is possible.

#include <api/DialogApi.h>
#include <formatdialogs/prompt/QVUXFormatPrompt.h>
#include <paramform/view/QVUXQueryView.h>
#include <platform/core/Lists.h>
#include <platform/parammodel/Form.h>
#include <platform/parammodel/validators/ValidateFields.h>
#include <platform/widgets/dialogs/QVUXEnableWhenValid.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

using namespace ui::param::model;

int main(int argc, char **argv)
{
    const QApplication application(argc, argv);
    initDialogs("", argc, argv, nullptr);

    QStringList arguments = QApplication::arguments().mid(1);
    // Removing the flag as well as noting it leaves the file as the first argument, whichever of
    // the two came first.
    const bool acceptAtOnce = arguments.removeAll("--accept") > 0;

    // Each parameter takes a pair of lines, its starting value and then its control. The form is
    // declared before the dialog and so outlives the view that is built on it.
    Form form(QStringList{"DEFAULT_MACRO LIMIT 100", "GUI INT LIMIT Features to Show:",
                          "DEFAULT_MACRO STYLE Points", "GUI CHOICE STYLE Points%Labels Draw As:"});

    QDialog dialog;
    dialog.setWindowTitle("Open Dataset");
    auto *reader = new QVUXFormatPrompt("CSV2", {}, {}, true, "Reader", &dialog);
    // The prompt takes a list of paths, in which one with blanks is quoted.
    if (!arguments.isEmpty())
        reader->setDatasets(QVUXPathJoiner({arguments.first()}));
    auto *view = new QVUXQueryView(form, &dialog);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(reader);
    layout->addWidget(view);
    layout->addWidget(buttons);

    // One validator stands for both parts, so that OK depends on the reader and the parameters
    // together.
    auto *fields = new ValidateFields(&dialog);
    fields->add(reader->validator());
    fields->add(view->validator());
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    QVUXEnableWhenValid(ok, fields);
    // OK goes through the reader's own check: nothing here connects the box's accepted() to the
    // dialog's accept(), whereas Cancel rejects the dialog directly.
    QObject::connect(ok, &QPushButton::clicked, reader, &QVUXFormatPrompt::acceptIfValid);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, ok, &QPushButton::click);
    // The timer repeats because click() does nothing while the button is disabled: it tries every
    // 20 ms, from when exec() runs the event loop until the dialog has ended.
    if (acceptAtOnce)
        presser.start(20);

    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        // Prints the format, the dataset and the form's lines on a single line. A cancelled dialog
        // prints nothing and shows only in the exit status.
        QTextStream(stdout) << reader->format() << ' ' << reader->dataset() << ' '
                            << form.toStringList().join(' ') << '\n';
    }
    cleanupDialogs();
    return accepted ? EXIT_SUCCESS : EXIT_FAILURE;
}
