// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

namespace vantrel {

// A frame whose caption sits on its top border, as the design's frames have it:
// the controls inside are placed from the frame's top edge, and a caption drawn
// above the border (as the group box of most styles does) would cover the first.
// Screen readers see a group named by the caption, holding the controls inside.
class CaptionFrame : public QWidget
{
    Q_OBJECT
public:
    explicit CaptionFrame(const QString& title, QWidget* parent = nullptr);

    // "&&" shows one "&", as in every caption of the design.
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    // The caption as shown, without the mnemonic marks.
    QString shownTitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
};

} // namespace vantrel
