#pragma once
// Answers the message boxes that open while it lives, so a window under
// test that shows one modally goes on; keeps what each box said.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Clicks `button` (the first button where the box has none such) on every
// message box that opens while it lives.
struct BoxAnswer {
    explicit BoxAnswer(QMessageBox::StandardButton button)
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this, button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen.push_back(box->windowTitle() + "|" + box->text());
                QAbstractButton* b = box->button(button);
                (b ? b : box->buttons().front())->click();
            }
        });
        timer.start();
    }
    QTimer timer;
    QStringList seen; // "caption|text" of each box, in turn
};
