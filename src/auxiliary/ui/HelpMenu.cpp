// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxiliary/ui/HelpMenu.h"

#include "editor/ui/frmMain.h"

#include "auxiliary/HelpLinks.h"
#include "auxiliary/ui/frmAbout.h"
#include "auxiliary/ui/frmRelNotes.h"
#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/Services.h"
#include "common/VersionedTitle.h"
#include "common/ui/Modality.h"
#include "profile/PathHelpers.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace vantrel {

// Carries out the items of the Help menu, from opening the manual and web sites to showing the two
// dialogs. Opening goes through the context's URL service under a wait cursor, and one report
// function serves both an immediate refusal and a failure told later. Wiring binds the menu
// actions to these functions, which read the context at the time of the click.
void OpenHelpContents(AppContext& context)
{
    // A path set in the context wins; the default beside the program is used just when that is
    // empty.
    const QString path = context.helpFilePath.isEmpty() ? HelpFilePath(context.programFolder) : context.helpFilePath;
    if (!FileExists(path)) {
        if (context.messages)
            ShowMessage(*context.messages, MissingHelpFileText(path));
        return;
    }
    if (!context.urls)
        return;
    // The report may run after this function has returned, so it holds a pointer to the context
    // and its own copy of the path. The context must outlive the pending call.
    AppContext* ctx = &context;
    const auto report = [ctx, path] {
        if (ctx->messages)
            ShowMessage(*ctx->messages, HelpFileNotOpenedText(path));
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = context.urls->open(path, report);
    // Override cursors stack, so each set needs its restore. It comes before the report so that
    // the message does not appear under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!opened)
        report();
}

void OpenWebAddress(AppContext& context, const QString& address)
{
    if (!context.urls)
        return;
    AppContext* ctx = &context;
    const auto report = [ctx, address](const WebAddressError& error) {
        if (ctx->messages)
            ShowMessage(*ctx->messages, UnableToLoadText(address, error), MsgIcon::Critical, MsgButtons::Ok,
                        ProductTitle());
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<WebAddressError> error = OpenAddress(*context.urls, address, report);
    QApplication::restoreOverrideCursor();
    if (error)
        report(*error);
}

void OpenProductWebSite(AppContext& context)
{
    // Without settings the item does nothing, not even open the default address.
    if (context.settings)
        OpenWebAddress(context, ProductWebAddress(*context.settings));
}

void OpenGameWebSite(AppContext& context)
{
    if (context.settings)
        OpenWebAddress(context, GameWebAddress(*context.settings));
}

void ShowRelNotes(QWidget* owner, AppContext& context)
{
    frmRelNotes viewer(context, owner);
    // Modality is set before exec(), which shows the dialog and blocks until it closes; the viewer
    // on the stack is destroyed after that.
    MakeModalToOwner(viewer);
    viewer.exec();
}

void ShowAbout(QWidget* owner, AppContext& context)
{
    frmAbout about(context, owner);
    MakeModalToOwner(about);
    about.exec();
}

void WireHelpMenu(frmMain& window, AppContext& context)
{
    QWidget* owner = &window;
    AppContext* ctx = &context;
    const frmMainControls& c = window.controls();
    const auto wire = [&window](QAction* action, auto handler) {
        // The window is the connection's context object, so the handlers are disconnected when it
        // is destroyed. They capture the context by pointer, which must stay valid as long as the
        // window can trigger them.
        QObject::connect(action, &QAction::triggered, &window, handler);
    };
    wire(c.mnuHelp_Contents, [ctx] { OpenHelpContents(*ctx); });
    wire(c.mnuHelp_Revision, [owner, ctx] { ShowRelNotes(owner, *ctx); });
    wire(c.mnuHelp_GotoVANTRELWebSite, [ctx] { OpenProductWebSite(*ctx); });
    wire(c.mnuHelp_GotoSSWebSite, [ctx] { OpenGameWebSite(*ctx); });
    wire(c.mnuHelp_About, [owner, ctx] { ShowAbout(owner, *ctx); });
}

} // namespace vantrel
