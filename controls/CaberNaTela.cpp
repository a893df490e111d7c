#include "controls/CaberNaTela.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <vector>

namespace sulvo {

void CaberNaTela(QWidget& janela) {
    auto* caixa = qobject_cast<QBoxLayout*>(janela.layout());
    if (!caixa || caixa->count() < 2)
        return;
    auto* conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("ConteudoRolavel"));
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    struct Item {
        QLayoutItem* item;
        int estica;
    };
    std::vector<Item> itens;
    while (caixa->count() > 1) {
        const int estica = caixa->stretch(0);
        itens.push_back({caixa->takeAt(0), estica});
    }
    for (const Item& i : itens) {
        if (QWidget* w = i.item->widget()) {
            delete i.item;
            coluna->addWidget(w, i.estica);
        } else if (QLayout* l = i.item->layout()) {
            // Added as a layout, so that its widgets move into the scrolled contents with it.
            l->setParent(nullptr);
            coluna->addLayout(l, i.estica);
        } else {
            coluna->addItem(i.item);
            coluna->setStretch(coluna->count() - 1, i.estica);
        }
    }
    auto* rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("Rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(conteudo);
    caixa->insertWidget(0, rolagem, 1);

    // The size the contents ask for (a scroll area alone asks for less), within the screen's free area.
    QScreen* tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect livre = tela->availableGeometry();
    const QMargins margens = caixa->contentsMargins();
    const int botoes = caixa->itemAt(1)->sizeHint().height();
    QSize desejado = conteudo->sizeHint().expandedTo(janela.size() - QSize(0, botoes + caixa->spacing()));
    desejado += QSize(margens.left() + margens.right() + rolagem->verticalScrollBar()->sizeHint().width(),
                      margens.top() + margens.bottom() + botoes + caixa->spacing());
    janela.setMinimumSize(janela.minimumSize().boundedTo(livre.size()));
    janela.resize(desejado.boundedTo(livre.size() - QSize(16, 48)));
}

} // namespace sulvo
