// The river work of the "Irregulares" page: the bank stations as fields, and beside the depths the
// water-surface elevations and the flow split of the subdivision.
#include "common/NumberFormat.h"
#include "controls/EditNumero.h"
#include "engine/Descricao.h"
#include "engine/Subsecoes.h"
#include "ui/irregular/PaginaIrregular.h"
#include "ui/irregular/TabelaPontos.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusTipEvent>

namespace sulvo {
namespace {

QString Fixo(double valor, int decimais, char separador) {
    return QString::fromStdString(FormatarFixo(valor, decimais, separador));
}

} // namespace

void TPaginaIrregular::CriarRio() {
    // The bank stations under the method they serve; empty: that end of the section.
    auto* grade = qobject_cast<QGridLayout*>(GBEntrada->layout());
    int linha = grade->rowCount();
    for (TEditNumero** campo : {&EdMargemE, &EdMargemD}) {
        const bool esquerda = campo == &EdMargemE;
        auto* edit = new TEditNumero(GBEntrada);
        edit->setObjectName(esquerda ? QStringLiteral("EdMargemE") : QStringLiteral("EdMargemD"));
        edit->SetDecimais(2);
        edit->setFixedWidth(EdIVazao->maximumWidth());
        edit->setStatusTip(esquerda ? QStringLiteral("Estaca da margem esquerda do canal principal (vazio: a "
                                                     "primeira estaca); clique direito num ponto também a define")
                                    : QStringLiteral("Estaca da margem direita do canal principal (vazio: a "
                                                     "última estaca); clique direito num ponto também a define"));
        grade->addWidget(
            new QLabel(esquerda ? QStringLiteral("Margem esquerda :") : QStringLiteral("Margem direita :"), GBEntrada),
            linha, 0);
        grade->addWidget(edit, linha, 1);
        grade->addWidget(new QLabel(QStringLiteral("m"), GBEntrada), linha, 2);
        ++linha;
        *campo = edit;
        connect(edit, &TEditNumero::OnExit, this, &TPaginaIrregular::MargensDigitadas);
    }
    // A natural watercourse moves no earth: only a dug section shows an earthwork volume.
    CkEscavada = new QCheckBox(QStringLiteral("Seção escavada (movimentação de terra)"), GBEntrada);
    CkEscavada->setObjectName(QStringLiteral("CkEscavada"));
    CkEscavada->setStatusTip(QStringLiteral("Marque se o canal é escavado nesta seção: a área molhada vezes o "
                                            "comprimento é então o volume de terra"));
    grade->addWidget(CkEscavada, linha, 0, 1, 3);
    connect(CkEscavada, &QCheckBox::clicked, this, &TPaginaIrregular::EscavadaAlterada);

    // The elevations, the split and the note on a section without banks, below the warnings.
    LabelRio = new QLabel(this);
    LabelRio->setObjectName(QStringLiteral("LabelRio"));
    LabelRio->setWordWrap(true);
    LabelRio->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    LabelRio->hide();
}

void TPaginaIrregular::MargensDigitadas() {
    const auto valor = [](TEditNumero* campo) {
        return campo->text().trimmed().isEmpty() ? std::nullopt : std::optional<double>(campo->Valor());
    };
    const auto& s = Secao();
    const std::optional<double> e = valor(EdMargemE), d = valor(EdMargemD);
    if (e == s.MargemE && d == s.MargemD)
        return;
    if (!EditorPontos->DefinirMargens(e, d))
        MostrarMargens(); // refused: the fields show the stations kept
}

void TPaginaIrregular::MostrarMargens() {
    if (!EdMargemE)
        return;
    AtualizarEstados(); // the section changed: what the commands wait for may have too
    const auto& s = Secao();
    for (auto [campo, margem] : {std::pair{EdMargemE, s.MargemE}, std::pair{EdMargemD, s.MargemD}}) {
        if (campo->hasFocus() && campo->Digitando())
            continue;
        if (margem)
            campo->SetValor(*margem);
        else
            campo->clear();
    }
}

void TPaginaIrregular::EscavadaAlterada(bool escavada) {
    if (!Calculo() || Secao().Escavada == escavada)
        return;
    EditarSecao(escavada ? "Marcar Seção Escavada" : "Desmarcar Seção Escavada",
                [escavada](TSulvoIrregular& s) { s.Escavada = escavada; });
    MostrarEscavada();
}

void TPaginaIrregular::MostrarEscavada() {
    const QSignalBlocker bloqueio(CkEscavada);
    const TSulvoIrregular& s = Secao();
    CkEscavada->setChecked(s.Escavada);
    for (const auto& [campo, widgets] : condicionais_)
        for (QWidget* w : widgets)
            w->setVisible(campo->Vale(s));
}

void TPaginaIrregular::MostrarRio() {
    const auto& s = Secao();
    const char sep = Separador();
    QString texto;
    if (const std::string nome = NomeSecaoRio(s); !nome.empty())
        texto +=
            QStringLiteral("<b>Seção do modelo HEC-RAS:</b> %1<br>").arg(QString::fromStdString(nome).toHtmlEscaped());
    // Levees, ineffective areas and obstructions, each with whether it held at the computed level.
    for (const TRestricaoSecao& r : s.Restricoes) {
        const double y = s.CotaReferencia ? *s.CotaReferencia + r.Y : r.Y;
        const bool dique = r.Tipo == TTipoRestricao::DiqueEsquerdo || r.Tipo == TTipoRestricao::DiqueDireito;
        texto +=
            QStringLiteral("%1 %2 %3 m, %4 %5 m%6<br>")
                .arg(QString::fromStdString(NomeRestricao(r.Tipo)), dique ? QStringLiteral("em") : QStringLiteral("de"),
                     dique ? Fixo(r.XInicio, 2, sep)
                           : Fixo(r.XInicio, 2, sep) + QStringLiteral(" a ") + Fixo(r.XFim, 2, sep),
                     s.CotaReferencia ? QStringLiteral("cota") : QStringLiteral("Y"), Fixo(y, 3, sep),
                     !(s.A > 0)                 ? QString()
                     : RestricaoNoCalculo(s, r) ? QStringLiteral(": aplicada no nível calculado")
                                                : QStringLiteral(": superada pela água"));
    }
    const std::optional<double> superficie = CotaSuperficie(s), critica = CotaCritica(s);
    if (superficie) {
        texto += QStringLiteral("<b>Cota da superfície da água:</b> %1 m").arg(Fixo(*superficie, 3, sep));
        texto += critica ? QStringLiteral("&nbsp;&nbsp; <b>Cota crítica:</b> %1 m").arg(Fixo(*critica, 3, sep))
                         : QStringLiteral("&nbsp;&nbsp; <b>Cota crítica:</b> acima da seção");
    }
    const std::vector<TSubsecao> partes = Subsecoes(s);
    if (!partes.empty()) {
        texto += QStringLiteral("<table cellspacing=0 cellpadding=2 border=1><tr><th>Subdivisão</th><th>Q (m³/s)</th>"
                                "<th>A (m²)</th><th>P (m)</th><th>V (m/s)</th><th>n</th></tr>");
        for (const TSubsecao& p : partes)
            texto += QStringLiteral("<tr><td>%1</td><td align=right>%2</td><td align=right>%3</td>"
                                    "<td align=right>%4</td><td align=right>%5</td><td align=right>%6</td></tr>")
                         .arg(QString::fromStdString(p.Parte), Fixo(p.Q, 3, sep), Fixo(p.A, 3, sep), Fixo(p.P, 3, sep),
                              Fixo(p.V, 3, sep), Fixo(p.n, 4, sep));
        texto += QStringLiteral("</table>");
    }
    if (const std::string nota = NotaSemMargens(s); !nota.empty() && s.A > 0)
        texto += QStringLiteral("<p>%1</p>").arg(QString::fromStdString(nota).toHtmlEscaped());
    LabelRio->setText(texto);
    LabelRio->setVisible(!texto.isEmpty());
}

} // namespace sulvo
