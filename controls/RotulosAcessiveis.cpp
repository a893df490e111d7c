#include "controls/RotulosAcessiveis.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocumentFragment>

#include <limits>

namespace sulvo {
namespace {

bool Entrada(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

// A caption as it is read: no markup, no access-key ampersand, no closing colon.
QString Legenda(const QLabel* rotulo) {
    QString texto = rotulo->text();
    if (rotulo->textFormat() == Qt::RichText || (rotulo->textFormat() == Qt::AutoText && Qt::mightBeRichText(texto)))
        texto = QTextDocumentFragment::fromHtml(texto).toPlainText();
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    texto = texto.simplified();
    while (texto.endsWith(u':') || texto.endsWith(u' '))
        texto.chop(1);
    return texto;
}

QWidget* NaCelula(QGridLayout* grade, int linha, int coluna) {
    if (linha < 0 || coluna < 0 || linha >= grade->rowCount() || coluna >= grade->columnCount())
        return nullptr;
    QLayoutItem* item = grade->itemAtPosition(linha, coluna);
    return item ? item->widget() : nullptr;
}

struct RotuloEUnidade {
    QLabel* rotulo = nullptr;
    QLabel* unidade = nullptr;
};

RotuloEUnidade NaGrade(QWidget* raiz, QWidget* campo) {
    for (QGridLayout* grade : raiz->findChildren<QGridLayout*>()) {
        const int indice = grade->indexOf(campo);
        if (indice < 0)
            continue;
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        grade->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
        RotuloEUnidade r;
        r.unidade = qobject_cast<QLabel*>(NaCelula(grade, linha, coluna + colunas));
        if (auto* esquerda = qobject_cast<QLabel*>(NaCelula(grade, linha, coluna - 1))) {
            r.rotulo = esquerda;
            return r;
        }
        // A caption over the box: the label in the row above, with no box of its own beside it.
        if (auto* acima = qobject_cast<QLabel*>(NaCelula(grade, linha - 1, coluna))) {
            QWidget* vizinho = NaCelula(grade, linha - 1, coluna + 1);
            if (!acima->buddy() && !(vizinho && Entrada(vizinho)))
                r.rotulo = acima;
        }
        return r;
    }
    return {};
}

// The nearest label to the left of a box placed by hand, on the same line, else the nearest one just above it.
QLabel* AEsquerda(QWidget* campo) {
    QWidget* pai = campo->parentWidget();
    if (!pai)
        return nullptr;
    QLabel* melhor = nullptr;
    int distancia = std::numeric_limits<int>::max();
    const QRect g = campo->geometry();
    for (QLabel* rotulo : pai->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = rotulo->geometry();
        const int centro = r.center().y();
        if (r.right() > g.left() || centro < g.top() || centro > g.bottom())
            continue;
        if (g.left() - r.right() < distancia) {
            distancia = g.left() - r.right();
            melhor = rotulo;
        }
    }
    if (melhor)
        return melhor;
    for (QLabel* rotulo : pai->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = rotulo->geometry();
        const int acima = g.top() - r.bottom();
        if (acima < 0 || acima > g.height() || r.right() < g.left() || r.left() > g.right())
            continue;
        if (acima < distancia) {
            distancia = acima;
            melhor = rotulo;
        }
    }
    return melhor;
}

QLabel* Parceiro(QWidget* raiz, QWidget* campo) {
    for (QLabel* rotulo : raiz->findChildren<QLabel*>())
        if (rotulo->buddy() == campo)
            return rotulo;
    return nullptr;
}

} // namespace

void NomearCamposPelosRotulos(QWidget* raiz) {
    for (QWidget* campo : raiz->findChildren<QWidget*>()) {
        if (!Entrada(campo) || !campo->accessibleName().isEmpty())
            continue;
        // The line edit inside an editable combo box is named with the box.
        if (Entrada(campo->parentWidget()))
            continue;
        RotuloEUnidade r{Parceiro(raiz, campo), nullptr};
        if (!r.rotulo) {
            r = NaGrade(raiz, campo);
            if (!r.rotulo && !r.unidade)
                r.rotulo = AEsquerda(campo);
        }
        if (!r.rotulo || Legenda(r.rotulo).isEmpty())
            continue;
        campo->setAccessibleName(Legenda(r.rotulo));
        if (!r.rotulo->buddy())
            r.rotulo->setBuddy(campo);
        if (r.unidade && r.unidade != r.rotulo && campo->accessibleDescription().isEmpty())
            campo->setAccessibleDescription(Legenda(r.unidade));
    }
}

} // namespace sulvo
