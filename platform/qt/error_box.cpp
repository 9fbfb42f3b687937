// The error box: a QMessageBox whose message breaks anywhere when a run of it
// is too long for a line, such as a count of hundreds of digits.

#include "backend.h"
#include "cp1252.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextLayout>
#include <QTranslator>

#include <algorithm>
#include <utility>

namespace platform::qt {

namespace {

// Plain text that wraps at blanks where it can and anywhere where it must.
// It stands in for the box's own label, which breaks only at blanks; that
// label stays, hidden, and keeps the message as it is, which is what Ctrl+C
// copies here. Screen readers read this one as a label named with the whole
// message.
class WrappedText : public QLabel {
public:
    WrappedText(const QString& text, const QString& message, QWidget* parent) : QLabel(parent), text_(text)
    {
        setObjectName("message_text");
        setTextFormat(Qt::PlainText);
        setText(text);
        setAccessibleName(message);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        QTextLayout layout;
        return LayOut(layout, width);
    }
    // As wide as the text, up to the width at which QMessageBox starts to
    // wrap its own.
    QSize sizeHint() const override
    {
        const QRect screen = this->screen()->availableGeometry();
        const int width = std::min({fontMetrics().horizontalAdvance(text_) + 1, screen.width() / 2, 500});
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QTextLayout layout;
        LayOut(layout, width());
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        layout.draw(&painter, QPointF(0, 0));
    }

private:
    // Lays the text out `width` wide; returns its height.
    int LayOut(QTextLayout& layout, int width) const
    {
        layout.setText(text_);
        layout.setFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return qCeil(height);
    }

    QString text_;
};

// Qt's own texts (the box's button) in Spanish, like the program's. Loaded
// with the first box: nothing the window shows at start-up needs them.
void TranslateQt()
{
    static bool loaded = false;
    if (std::exchange(loaded, true))
        return;
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Spanish), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

}  // namespace

}  // namespace platform::qt

namespace platform::backend {

void ShowErrorBox(const std::string& caption, const std::string& message, const std::string& shown)
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    qt::TranslateQt();
    {
        QMessageBox box(QMessageBox::Critical, qt::ToQString(caption), qt::ToQString(message), QMessageBox::Ok, active);
        box.setTextFormat(Qt::PlainText);  // a count text is shown as typed, never as markup
        auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        auto* grid = qobject_cast<QGridLayout*>(box.layout());
        if (label && grid) {
            delete grid->replaceWidget(label, new qt::WrappedText(qt::ToQString(shown), box.text(), &box));
            label->hide();
        }
        // Nothing a screen reader meets in the box goes without a name.
        if (auto* icon = box.findChild<QLabel*>("qt_msgboxex_icon_label"))
            icon->setAccessibleName("Error");
        if (auto* buttons = box.findChild<QWidget*>("qt_msgbox_buttonbox"))
            buttons->setAccessibleName("Botones");
        // As on Windows, Ctrl+C copies what the box says: here the message alone.
        QObject::connect(new QShortcut(QKeySequence::Copy, &box), &QShortcut::activated,
            [&box] { QGuiApplication::clipboard()->setText(box.text()); });
        box.exec();
    }
    // The window and the control that were active get the focus back.
    if (active)
        active->activateWindow();
    if (focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace platform::backend
