// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace vantrel {

struct AppContext;
class frmMain;

// The Help menu of the editor window.

// Contents: the manual in the desktop's browser; a missing manual is reported.
void OpenHelpContents(AppContext& context);
// The two web-site items and the about box's link: the desktop's browser, an error
// message when it could not be opened.
void OpenWebAddress(AppContext& context, const QString& address);
void OpenProductWebSite(AppContext& context);
void OpenGameWebSite(AppContext& context);
// View Readme/Revision Notes and About: modal, owned by the editor window.
void ShowRelNotes(QWidget* owner, AppContext& context);
void ShowAbout(QWidget* owner, AppContext& context);

// Connects the Help menu's items of the editor window.
void WireHelpMenu(frmMain& window, AppContext& context);

} // namespace vantrel
