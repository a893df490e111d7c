#pragma once

#include <QEvent>
#include <QObject>
#include <QStatusTipEvent>
#include <QStringList>

// Every message a widget (or anything inside it) sends to the status bar, in order, from the moment this is made:
// what the user reads at the foot of the window.
class DicasDeStatus : public QObject {
public:
    explicit DicasDeStatus(QObject* origem) { origem->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::StatusTip)
            Dicas << static_cast<QStatusTipEvent*>(e)->tip();
        return false;
    }

    QStringList Dicas;
};
