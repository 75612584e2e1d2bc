#pragma once

#include <QApplication>

#include <memory>

// The application object: it starts Qt without handing it the command line
// (the program reads its own before this object is made: a build file to
// open, --help and --version; Qt's options are none of its), carries the
// title that the error box shows, owns the main window and runs the event
// loop.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication();
    ~TApplication() override;

    // One look on every desktop: Qt's Fusion style; and no settings kept.
    void Initialize();
    // Qt's file dialog keeps its history in a settings file of its own, and
    // looks in it. The program keeps no settings, so at start-up, before any
    // dialog, those files are put where none can ever be read or written.
    static void KeepNoSettings();
    void SetTitle(const QString& title);

    // Creates the main window; it lives until the application ends.
    template <class Form>
    Form& CreateForm()
    {
        auto form = std::make_unique<Form>();
        Form& created = *form;
        mainForm = std::move(form);
        return created;
    }

    // Shows the main window, fitted to the screen, and handles events until
    // it is closed.
    int Run();
    // The showing alone, for a start-up measured up to the first frame.
    void ShowMainForm();

    // The last net for a failure thrown from inside an event: it is shown in
    // the error box instead of crossing Qt's event loop.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::unique_ptr<QWidget> mainForm;
};
