// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace vantrel {

class MessageService;
class UrlOpener;

// A hyperlink label: one label, lblURL, whose click opens an address in the
// desktop's browser. Its owner hears of the click first and may cancel it or
// change the address.
class URLLink : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(bool ShowToolTip READ ShowToolTip WRITE setShowToolTip)
public:
    explicit URLLink(QWidget* parent = nullptr);

    // The services a click needs: the desktop's opener and the message boxes.
    void setServices(UrlOpener* urls, MessageService* messages);

    QString Text() const;
    // Resizes the control to the text in the control's font, keeping its top left corner.
    void setText(const QString& text);
    QString URL() const { return m_url; }
    void setURL(const QString& url);
    bool ShowToolTip() const { return m_showToolTip; }
    void setShowToolTip(bool show);

    QLabel* label() const { return m_label; }

    // What a left button press on the label does.
    void Click();

    // The size of the text: a layout gives the control that much.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Before the address is opened; set *cancel to stop, change *address to go elsewhere.
    void clicked(bool* cancel, QString* address);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitToText();
    void updateToolTip();

    QLabel* m_label;
    QString m_url;
    bool m_showToolTip = false;
    UrlOpener* m_urls = nullptr;
    MessageService* m_messages = nullptr;
};

} // namespace vantrel
