// The Linux error box as screen readers and the clipboard take its message.
#include "backend.h"
#include "testing.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(QtErrorBox, ScreenReadersAndCtrlCGetTheMessageItself)
{
    // Long enough to wrap, short enough to be shown whole.
    const std::string message = "'" + std::string(300, '7') + "' no es un valor entero v\xE1lido.";
    const QString expected = QString::fromLatin1(message.data(), static_cast<qsizetype>(message.size()));
    QApplication::clipboard()->clear();
    QString read, copied;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        read = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value);
        box->activateWindow();
        if (!QTest::qWaitForWindowActive(box))
            return;
        QTest::keyClick(box->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        copied = QApplication::clipboard()->text();
        box->buttons().front()->click();
    });
    watcher.start(5);
    platform::backend::ShowErrorBox("Brenvik Quilmera", message, message);
    EXPECT_EQ(read, expected);
    EXPECT_EQ(copied, expected);
}
