#include "ui/canal/PaginaCanal.h"

#include "canal/Estaca.h"
#include "common/NumberFormat.h"
#include "engine/uSulvo.h"
#include "intercambio/Importacao.h"
#include "project/DialogService.h"
#include "ui/canal/GraficoCanal.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace sulvo {
namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QString Num(double v, int casas) {
    return std::isfinite(v) ? Q(FormatarFixo(v, casas, ',')) : QString();
}

// A station typed in either notation: "12+5,00" or metres.
std::optional<double> LerPosicao(const QString& texto, std::string* erro) {
    const std::string t = texto.trimmed().toStdString();
    return t.find('+') != std::string::npos ? LerEstaca(t, erro) : LerMetros(t, erro);
}

QTableWidget* NovaTabela(QWidget* pai, const char* nome, const QStringList& titulos) {
    auto* t = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setHorizontalHeaderLabels(titulos);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

QTableWidgetItem* Celula(const QString& texto, bool editavel) {
    auto* item = new QTableWidgetItem(texto);
    if (!editavel)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

const char* NomeForma(TFormaCanal f) {
    switch (f) {
    case TFormaCanal::Triangular:
        return "Triangular";
    case TFormaCanal::Trapezoidal:
        return "Trapezoidal";
    case TFormaCanal::Retangular:
        return "Retangular";
    case TFormaCanal::Irregular:
        return "Levantada";
    }
    return "";
}

// The reaches table's columns.
enum ColunaTrecho {
    cInicio,
    cFim,
    cCotaFundo,
    cQueda,
    cI,
    cSecao,
    cB,
    cZ,
    cN,
    cRevestimento,
    cQ,
    cH,
    cYc,
    cV,
    cNF,
    cVerificacao,
    kColunasTrecho
};

} // namespace

TPaginaCanal::TPaginaCanal(TProjeto& projeto, IDialogService& dialogos, std::string pastaCriterios, QWidget* parent)
    : QWidget(parent), projeto_(projeto), dialogos_(dialogos), pastaCriterios_(std::move(pastaCriterios)) {
    setObjectName(QStringLiteral("PaginaCanal"));
    // The page asks for no more room than the calculation pages: in a small window its splitters and tables give
    // way, and the window's least size stays what those pages need.
    setMinimumSize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    // The canal, its discharge and its downstream control.
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Canal:"), this));
    ListaCanais = new QComboBox(this);
    ListaCanais->setObjectName(QStringLiteral("ListaCanais"));
    ListaCanais->setMinimumContentsLength(10);
    ListaCanais->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ListaCanais->setAccessibleName(QStringLiteral("Canal"));
    topo->addWidget(ListaCanais);
    auto botao = [this](const char* nome, const QString& texto, const QString& dica, std::function<void()> acao) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setStatusTip(dica);
        b->setToolTip(dica);
        connect(b, &QPushButton::clicked, this, [acao] { acao(); });
        return b;
    };
    topo->addWidget(botao("BtNovoCanal", QStringLiteral("Novo canal"),
                          QStringLiteral("Um canal novo, com a seção do cálculo atual"), [this] { NovoCanalClick(); }));
    topo->addWidget(botao("BtExcluirCanal", QStringLiteral("Excluir canal"), QStringLiteral("Exclui o canal mostrado"),
                          [this] { ExcluirCanalClick(); }));
    topo->addStretch();
    layout->addLayout(topo);
    // The discharge and the downstream control on a row of their own, so a narrow window keeps them whole.
    auto* controles = new QHBoxLayout;
    controles->addWidget(new QLabel(QStringLiteral("Vazão no início (m³/s):"), this));
    EditQ = new QLineEdit(this);
    EditQ->setObjectName(QStringLiteral("EditQ"));
    EditQ->setAccessibleName(QStringLiteral("Vazão no início"));
    const int largura = fontMetrics().horizontalAdvance(QStringLiteral("0000,000")) + 10;
    EditQ->setFixedWidth(largura);
    controles->addWidget(EditQ);
    controles->addWidget(new QLabel(QStringLiteral("Controle a jusante:"), this));
    ControleJusante = new QComboBox(this);
    ControleJusante->setObjectName(QStringLiteral("ControleJusante"));
    ControleJusante->setAccessibleName(QStringLiteral("Controle a jusante"));
    ControleJusante->setMinimumContentsLength(12);
    ControleJusante->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ControleJusante->addItems({QStringLiteral("Nível d'água (cota)"), QStringLiteral("Queda livre (crítica)"),
                               QStringLiteral("Profundidade normal")});
    controles->addWidget(ControleJusante);
    EditCotaJusante = new QLineEdit(this);
    EditCotaJusante->setObjectName(QStringLiteral("EditCotaJusante"));
    EditCotaJusante->setAccessibleName(QStringLiteral("Cota do nível d'água a jusante"));
    EditCotaJusante->setFixedWidth(largura);
    controles->addWidget(EditCotaJusante);
    controles->addWidget(new QLabel(QStringLiteral("m"), this));
    controles->addStretch();
    layout->addLayout(controles);

    auto* acoes = new QHBoxLayout;
    acoes->addWidget(botao("BtColarTerreno", QStringLiteral("Colar terreno"),
                           QStringLiteral("Estaca e cota de uma planilha, uma linha por ponto"),
                           [this] { ColarTerrenoClick(); }));
    acoes->addWidget(botao("BtImportarTerreno", QStringLiteral("Importar terreno…"),
                           QStringLiteral("Perfil do terreno de texto, DXF, planilha ou geometria HEC-RAS"),
                           [this] { ImportarTerrenoClick(); }));
    acoes->addStretch();
    layout->addLayout(acoes);
    // The reaches' actions on a row of their own: at a large scale one row would not fit the window.
    acoes = new QHBoxLayout;
    acoes->addWidget(botao("BtNovoTrecho", QStringLiteral("Novo trecho"),
                           QStringLiteral("Divide o último trecho ao meio"), [this] { NovoTrechoClick(); }));
    acoes->addWidget(
        botao("BtCopiarSecao", QStringLiteral("Copiar seção do cálculo"),
              QStringLiteral("A seção, o revestimento e os critérios do cálculo atual no trecho escolhido"),
              [this] { CopiarSecaoClick(); }));
    acoes->addWidget(botao("BtDimensionarTrechos", QStringLiteral("Dimensionar trechos"),
                           QStringLiteral("Cada trecho dimensionado pelo seu conjunto de critérios"),
                           [this] { DimensionarTrechosClick(); }));
    acoes->addWidget(botao("BtProporFundo", QStringLiteral("Propor fundo"),
                           QStringLiteral("Fundo e quedas a partir do terreno, das declividades e do revestimento"),
                           [this] { ProporFundoClick(); }));
    acoes->addStretch();
    layout->addLayout(acoes);

    TabelaTerreno = NovaTabela(this, "TabelaTerreno",
                               {QStringLiteral("Estaca (m)"), QStringLiteral("Estaca"), QStringLiteral("Cota (m)")});
    TabelaVazoes = NovaTabela(this, "TabelaVazoes",
                              {QStringLiteral("Estaca"), QStringLiteral("Q a jusante (m³/s)"), QStringLiteral("Nome")});
    TabelaTrechos = NovaTabela(
        this, "TabelaTrechos",
        {QStringLiteral("Início"), QStringLiteral("Fim"), QStringLiteral("Cota fundo (m)"), QStringLiteral("Queda (m)"),
         QStringLiteral("I (m/m)"), QStringLiteral("Seção"), QStringLiteral("b (m)"), QStringLiteral("z"),
         QStringLiteral("n"), QStringLiteral("Revestimento"), QStringLiteral("Q (m³/s)"), QStringLiteral("H (m)"),
         QStringLiteral("Yc (m)"), QStringLiteral("V (m/s)"), QStringLiteral("Froude"), QStringLiteral("Verificação")});
    TabelaEstacoes = NovaTabela(this, "TabelaEstacoes",
                                {QStringLiteral("Estaca"), QStringLiteral("Terreno (m)"), QStringLiteral("Fundo (m)"),
                                 QStringLiteral("y (m)"), QStringLiteral("NA (m)"), QStringLiteral("V (m/s)"),
                                 QStringLiteral("Froude"), QStringLiteral("Observação")});
    Grafico = new TGraficoCanal(this);
    Grafico->setObjectName(QStringLiteral("GraficoCanal"));
    Situacao = new QLabel(this);
    Situacao->setObjectName(QStringLiteral("SituacaoCanal"));
    Situacao->setWordWrap(true);

    auto* esquerda = new QSplitter(Qt::Vertical, this);
    esquerda->addWidget(TabelaTerreno);
    esquerda->addWidget(TabelaVazoes);
    esquerda->setStretchFactor(0, 3);
    esquerda->setStretchFactor(1, 1);
    auto* baixo = new QSplitter(Qt::Horizontal, this);
    baixo->addWidget(esquerda);
    baixo->addWidget(TabelaEstacoes);
    baixo->addWidget(Grafico);
    baixo->setStretchFactor(0, 2);
    baixo->setStretchFactor(1, 4);
    baixo->setStretchFactor(2, 5);
    auto* vertical = new QSplitter(Qt::Vertical, this);
    vertical->addWidget(TabelaTrechos);
    vertical->addWidget(baixo);
    vertical->setStretchFactor(0, 2);
    vertical->setStretchFactor(1, 3);
    layout->addWidget(vertical, 1);
    layout->addWidget(Situacao);

    connect(ListaCanais, &QComboBox::activated, this, [this](int i) { SelecionarCanal(i); });
    connect(TabelaTerreno, &QTableWidget::itemChanged, this, &TPaginaCanal::TerrenoEditado);
    connect(TabelaTrechos, &QTableWidget::itemChanged, this, &TPaginaCanal::TrechoEditado);
    connect(TabelaVazoes, &QTableWidget::itemChanged, this, &TPaginaCanal::VazaoEditada);
    connect(EditQ, &QLineEdit::editingFinished, this, &TPaginaCanal::ControlesEditados);
    connect(EditCotaJusante, &QLineEdit::editingFinished, this, &TPaginaCanal::ControlesEditados);
    connect(ControleJusante, &QComboBox::activated, this, &TPaginaCanal::ControlesEditados);
    // The tables are rebuilt after the edit that changed the document has left the table's own handlers.
    projeto_.AoAlterarCanais = [this] { AtualizarDepois(); };
    Atualizar();
}

void TPaginaCanal::AtualizarDepois() {
    if (pendente_)
        return;
    pendente_ = true;
    QTimer::singleShot(0, this, [this] {
        if (pendente_)
            Atualizar();
    });
}

void TPaginaCanal::Mensagem(const std::string& texto) {
    dialogos_.Mensagem(texto);
}

void TPaginaCanal::Alterar(const std::string& texto, const std::function<void(TCanal&)>& edicao) {
    if (atual_ < 0)
        return;
    projeto_.AlterarCanal(static_cast<std::size_t>(atual_), texto, edicao);
}

void TPaginaCanal::SelecionarCanal(int i) {
    atual_ = i;
    Atualizar();
}

void TPaginaCanal::Atualizar() {
    pendente_ = false;
    preenchendo_ = true;
    const TListaCanais& canais = projeto_.Canais();
    if (atual_ >= static_cast<int>(canais.size()))
        atual_ = static_cast<int>(canais.size()) - 1;
    if (atual_ < 0 && !canais.empty())
        atual_ = 0;
    ListaCanais->clear();
    for (const TCanal& c : canais)
        ListaCanais->addItem(Q(c.Nome));
    ListaCanais->setCurrentIndex(atual_);
    const bool tem = atual_ >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{EditQ, ControleJusante, EditCotaJusante, TabelaTerreno,
                                                      TabelaVazoes, TabelaTrechos, TabelaEstacoes})
        w->setEnabled(tem);
    if (!tem) {
        TabelaTerreno->setRowCount(0);
        TabelaVazoes->setRowCount(0);
        TabelaTrechos->setRowCount(0);
        TabelaEstacoes->setRowCount(0);
        EditQ->clear();
        EditCotaJusante->clear();
        Grafico->Definir({}, {});
        Situacao->setText(QStringLiteral("O projeto não tem canais: \"Novo canal\" cria um."));
        preenchendo_ = false;
        return;
    }
    const TCanal& c = canais[static_cast<std::size_t>(atual_)];
    // The tables are filled without repainting or measuring each cell, then fitted to their contents once.
    for (QTableWidget* t : {TabelaTerreno, TabelaVazoes, TabelaTrechos, TabelaEstacoes})
        t->setUpdatesEnabled(false);
    EditQ->setText(Num(c.Rota.Q, 3));
    ControleJusante->setCurrentIndex(static_cast<int>(c.Rota.Controle.Jusante));
    EditCotaJusante->setText(Num(c.Rota.Controle.CotaJusante, 3));
    EditCotaJusante->setEnabled(c.Rota.Controle.Jusante == TTipoControleJusante::Cota);
    PreencherTerreno(c);
    PreencherVazoes(c);
    PreencherTrechos(c);
    const std::string defeito = VerificarRota(c.Rota);
    TRemanso ws;
    if (defeito.empty())
        ws = CalcularRemanso(c.Rota);
    PreencherEstacoes(c, ws);
    for (QTableWidget* t : {TabelaTerreno, TabelaVazoes, TabelaTrechos, TabelaEstacoes}) {
        t->resizeColumnsToContents();
        t->setUpdatesEnabled(true);
    }
    Grafico->Definir(c.Rota, ws);
    std::string texto = !defeito.empty() ? defeito : ws.Valido ? std::string() : ws.Erro;
    for (const std::string& aviso : ws.Avisos)
        texto += (texto.empty() ? "" : " ") + aviso;
    Situacao->setText(Q(texto));
    preenchendo_ = false;
}

void TPaginaCanal::PreencherTerreno(const TCanal& c) {
    const int linha = TabelaTerreno->currentRow(), coluna = TabelaTerreno->currentColumn();
    const auto& t = c.Rota.Terreno;
    // One empty row after the last point: typing there adds a point.
    TabelaTerreno->setRowCount(static_cast<int>(t.size()) + 1);
    for (int i = 0; i <= static_cast<int>(t.size()); ++i) {
        const bool ponto = i < static_cast<int>(t.size());
        const auto k = static_cast<std::size_t>(i);
        TabelaTerreno->setItem(i, 0, Celula(ponto ? Num(t[k].Estaca, 2) : QString(), true));
        TabelaTerreno->setItem(i, 1, Celula(ponto ? Q(FormatarEstaca(t[k].Estaca)) : QString(), true));
        TabelaTerreno->setItem(i, 2, Celula(ponto ? Num(t[k].Cota, 3) : QString(), true));
    }
    if (linha >= 0)
        TabelaTerreno->setCurrentCell(std::min(linha, TabelaTerreno->rowCount() - 1), coluna);
}

void TPaginaCanal::PreencherVazoes(const TCanal& c) {
    const auto& v = c.Rota.Vazoes;
    TabelaVazoes->setRowCount(static_cast<int>(v.size()) + 1);
    for (int i = 0; i <= static_cast<int>(v.size()); ++i) {
        const bool tem = i < static_cast<int>(v.size());
        const auto k = static_cast<std::size_t>(i);
        TabelaVazoes->setItem(i, 0, Celula(tem ? Q(FormatarEstaca(v[k].Estaca)) : QString(), true));
        TabelaVazoes->setItem(i, 1, Celula(tem ? Num(v[k].Q, 3) : QString(), true));
        auto* nome = Celula(tem ? Q(v[k].Nome) : QString(), true);
        nome->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        TabelaVazoes->setItem(i, 2, nome);
    }
}

void TPaginaCanal::VazaoEditada(QTableWidgetItem* item) {
    if (preenchendo_ || atual_ < 0)
        return;
    const auto& vazoes = projeto_.Canais()[static_cast<std::size_t>(atual_)].Rota.Vazoes;
    const auto linha = static_cast<std::size_t>(item->row());
    const bool nova = linha >= vazoes.size();
    const QString texto = item->text().trimmed();
    if (texto.isEmpty() && item->column() != 2) {
        // An emptied station or discharge takes the change out.
        if (!nova)
            Alterar("Excluir mudança de vazão", [&](TCanal& c) { c.Rota.Vazoes.erase(c.Rota.Vazoes.begin() + linha); });
        AtualizarDepois();
        return;
    }
    TMudancaVazao m = nova ? TMudancaVazao{} : vazoes[linha];
    if (item->column() == 2) {
        m.Nome = texto.toStdString();
    } else {
        std::string erro;
        const std::optional<double> v = item->column() == 0 ? LerPosicao(texto, &erro) : LerReal(texto.toStdString());
        if (!v) {
            Mensagem(erro.empty() ? "\"" + texto.toStdString() + "\" não é uma vazão." : erro);
            AtualizarDepois();
            return;
        }
        (item->column() == 0 ? m.Estaca : m.Q) = *v;
    }
    // A new change takes the discharge at its station until one is typed.
    if (nova && item->column() == 0)
        m.Q = VazaoEm(projeto_.Canais()[static_cast<std::size_t>(atual_)].Rota, m.Estaca, false);
    Alterar(nova ? "Nova mudança de vazão" : "Alterar mudança de vazão", [&](TCanal& c) {
        auto& lista = c.Rota.Vazoes;
        if (nova)
            lista.push_back(m);
        else
            lista[linha] = m;
        std::stable_sort(lista.begin(), lista.end(),
                         [](const TMudancaVazao& a, const TMudancaVazao& b) { return a.Estaca < b.Estaca; });
    });
}

void TPaginaCanal::PreencherTrechos(const TCanal& c) {
    const int linha = TabelaTrechos->currentRow(), coluna = TabelaTrechos->currentColumn();
    const TRota& r = c.Rota;
    TabelaTrechos->setRowCount(static_cast<int>(r.Trechos.size()));
    for (std::size_t i = 0; i < r.Trechos.size(); ++i) {
        const TTrecho& t = r.Trechos[i];
        const int l = static_cast<int>(i);
        const bool prismatica = t.Secao.Forma != TFormaCanal::Irregular;
        TabelaTrechos->setItem(l, cInicio, Celula(Q(FormatarEstaca(t.Inicio)), false));
        TabelaTrechos->setItem(l, cFim, Celula(Q(FormatarEstaca(t.Fim)), true));
        TabelaTrechos->setItem(l, cCotaFundo, Celula(t.CotaFundo ? Num(*t.CotaFundo, 3) : QString(), true));
        TabelaTrechos->setItem(l, cQueda, Celula(Num(t.Queda, 3), true));
        TabelaTrechos->setItem(l, cI, Celula(Num(t.I, 5), true));
        TabelaTrechos->setItem(l, cSecao, Celula(QString::fromLatin1(NomeForma(t.Secao.Forma)), false));
        TabelaTrechos->setItem(l, cB, Celula(prismatica ? Num(t.Secao.b, 2) : QString(), prismatica));
        TabelaTrechos->setItem(l, cZ, Celula(prismatica ? Num(t.Secao.z, 2) : QString(), prismatica));
        TabelaTrechos->setItem(l, cN, Celula(t.Secao.n > 0 ? Num(t.Secao.n, 4) : QString(), true));
        TabelaTrechos->setItem(l, cRevestimento, Celula(Q(t.Revestimento), false));
        const bool calculavel = VerificarRota(r).empty();
        if (!calculavel) {
            for (int k = cQ; k < kColunasTrecho; ++k)
                TabelaTrechos->setItem(l, k, Celula(QString(), false));
            continue;
        }
        const TResultadoTrecho res = CalcularTrecho(r, i, c.Passos);
        TabelaTrechos->setItem(l, cQ, Celula(Num(res.Q, 3), false));
        TabelaTrechos->setItem(l, cH, Celula(res.H ? Num(*res.H, 3) : QStringLiteral("—"), false));
        TabelaTrechos->setItem(l, cYc, Celula(Num(res.Yc, 3), false));
        TabelaTrechos->setItem(l, cV, Celula(res.H ? Num(res.V, 3) : QString(), false));
        TabelaTrechos->setItem(l, cNF, Celula(res.H ? Num(res.NF, 3) : QString(), false));
        QString texto;
        QColor cor(110, 110, 110);
        if (res.Verificacao) {
            const bool atende = res.Verificacao->Atende();
            texto = atende ? QStringLiteral("Atende") : QStringLiteral("Não atende");
            if (!atende)
                for (const auto& item : res.Verificacao->Linhas)
                    if (!item.Atende)
                        texto += QStringLiteral(" · ") + Q(item.Criterio);
            cor = atende ? QColor(0, 130, 0) : QColor(200, 0, 0);
        } else {
            texto = Q(res.Motivo);
        }
        if (!res.Diagnostico.empty()) {
            texto += QStringLiteral(" — ") + Q(res.Diagnostico);
            if (!res.QuedasPropostas.empty()) {
                texto += QStringLiteral(" Quedas propostas:");
                for (const TQuedaProposta& q : res.QuedasPropostas)
                    texto += QStringLiteral(" ") + Q(FormatarEstaca(q.Estaca)) + QStringLiteral(" (") +
                             Num(q.Altura, 2) + QStringLiteral(" m)");
            }
        }
        auto* item = Celula(texto, false);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setForeground(cor);
        item->setToolTip(texto);
        TabelaTrechos->setItem(l, cVerificacao, item);
    }
    if (linha >= 0 && TabelaTrechos->rowCount() > 0)
        TabelaTrechos->setCurrentCell(std::min(linha, TabelaTrechos->rowCount() - 1), coluna);
}

void TPaginaCanal::PreencherEstacoes(const TCanal& c, const TRemanso& ws) {
    if (!VerificarRota(c.Rota).empty()) {
        TabelaEstacoes->setRowCount(0);
        return;
    }
    const std::vector<TEstacaoCanal> tabela = sulvo::TabelaEstacoes(c.Rota);
    TabelaEstacoes->setRowCount(static_cast<int>(tabela.size()));
    for (std::size_t k = 0; k < tabela.size(); ++k) {
        const int l = static_cast<int>(k);
        const TEstacaoCanal& e = tabela[k];
        TabelaEstacoes->setItem(l, 0, Celula(Q(e.Texto), false));
        TabelaEstacoes->setItem(l, 1, Celula(Num(e.CotaTerreno, 3), false));
        TabelaEstacoes->setItem(l, 2, Celula(Num(e.CotaFundo, 3), false));
        const TNoRemanso* no = ws.Valido && k < ws.Estacoes.size() ? &ws.Nos[ws.Estacoes[k]] : nullptr;
        TabelaEstacoes->setItem(l, 3, Celula(no ? Num(no->y, 3) : QString(), false));
        TabelaEstacoes->setItem(l, 4, Celula(no ? Num(no->CotaSuperficie, 3) : QString(), false));
        TabelaEstacoes->setItem(l, 5, Celula(no ? Num(no->V, 3) : QString(), false));
        TabelaEstacoes->setItem(l, 6, Celula(no ? Num(no->NF, 3) : QString(), false));
        QString obs;
        if (no && no->Transborda)
            obs = QStringLiteral("Transborda");
        if (no)
            for (const std::string& v : no->Verificacao)
                obs += (obs.isEmpty() ? QString() : QStringLiteral("; ")) + Q(v);
        auto* item = Celula(obs, false);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (!obs.isEmpty())
            item->setForeground(QColor(200, 0, 0));
        TabelaEstacoes->setItem(l, 7, item);
    }
}

void TPaginaCanal::TerrenoEditado(QTableWidgetItem* item) {
    if (preenchendo_ || atual_ < 0)
        return;
    const int linha = item->row(), coluna = item->column();
    const auto& terreno = projeto_.Canais()[static_cast<std::size_t>(atual_)].Rota.Terreno;
    const bool novo = linha >= static_cast<int>(terreno.size());
    const QString texto = item->text().trimmed();
    std::string erro;
    if (texto.isEmpty()) {
        // An emptied station or elevation takes the point out.
        if (!novo)
            Alterar("Excluir ponto do terreno",
                    [&](TCanal& c) { c.Rota.Terreno.erase(c.Rota.Terreno.begin() + linha); });
        else
            AtualizarDepois();
        return;
    }
    std::optional<double> valor = coluna == 2 ? LerReal(texto.toStdString()) : LerPosicao(texto, &erro);
    if (!valor) {
        Mensagem(erro.empty() ? "\"" + texto.toStdString() + "\" não é uma cota." : erro);
        AtualizarDepois();
        return;
    }
    TPontoTerreno ponto = novo ? TPontoTerreno{terreno.empty() ? 0 : terreno.back().Estaca + 20,
                                               terreno.empty() ? 0 : terreno.back().Cota, std::nullopt}
                               : terreno[static_cast<std::size_t>(linha)];
    (coluna == 2 ? ponto.Cota : ponto.Estaca) = *valor;
    // The station keeps the profile in order: a point typed between two others goes between them.
    Alterar(novo ? "Novo ponto do terreno" : "Alterar terreno", [&](TCanal& c) {
        auto& t = c.Rota.Terreno;
        if (!novo)
            t.erase(t.begin() + linha);
        auto pos = std::lower_bound(t.begin(), t.end(), ponto.Estaca,
                                    [](const TPontoTerreno& p, double e) { return p.Estaca < e; });
        if (pos != t.end() && pos->Estaca == ponto.Estaca)
            *pos = ponto;
        else
            t.insert(pos, ponto);
    });
}

void TPaginaCanal::TrechoEditado(QTableWidgetItem* item) {
    if (preenchendo_ || atual_ < 0)
        return;
    const auto i = static_cast<std::size_t>(item->row());
    const int coluna = item->column();
    const QString texto = item->text().trimmed();
    std::string erro;
    if (coluna == cCotaFundo && texto.isEmpty()) {
        if (i == 0) {
            Mensagem("O primeiro trecho precisa da cota do fundo no início.");
            AtualizarDepois();
        } else {
            Alterar("Alterar cota do fundo", [&](TCanal& c) { c.Rota.Trechos[i].CotaFundo.reset(); });
        }
        return;
    }
    const std::optional<double> valor = coluna == cFim                    ? LerPosicao(texto, &erro)
                                        : coluna == cN && texto.isEmpty() ? std::optional<double>(0)
                                                                          : LerReal(texto.toStdString());
    if (!valor) {
        Mensagem(erro.empty() ? "\"" + texto.toStdString() + "\" não é um número." : erro);
        AtualizarDepois();
        return;
    }
    const double v = *valor;
    switch (coluna) {
    case cFim:
        // The next reach starts where this one ends.
        Alterar("Alterar fim do trecho", [&](TCanal& c) {
            c.Rota.Trechos[i].Fim = v;
            if (i + 1 < c.Rota.Trechos.size())
                c.Rota.Trechos[i + 1].Inicio = v;
        });
        break;
    case cCotaFundo:
        Alterar("Alterar cota do fundo", [&](TCanal& c) { c.Rota.Trechos[i].CotaFundo = v; });
        break;
    case cQueda:
        Alterar("Alterar queda", [&](TCanal& c) { c.Rota.Trechos[i].Queda = v; });
        break;
    case cI:
        Alterar("Alterar declividade", [&](TCanal& c) { c.Rota.Trechos[i].I = v; });
        break;
    case cB:
        Alterar("Alterar base", [&](TCanal& c) { c.Rota.Trechos[i].Secao.b = v; });
        break;
    case cZ:
        Alterar("Alterar talude", [&](TCanal& c) { c.Rota.Trechos[i].Secao.z = v; });
        break;
    case cN:
        Alterar("Alterar n", [&](TCanal& c) { c.Rota.Trechos[i].Secao.n = v; });
        break;
    default:
        break;
    }
}

void TPaginaCanal::ControlesEditados() {
    if (preenchendo_ || atual_ < 0)
        return;
    const TCanal& c = projeto_.Canais()[static_cast<std::size_t>(atual_)];
    const std::optional<double> q = LerReal(EditQ->text().toStdString());
    const std::optional<double> cota = LerReal(EditCotaJusante->text().toStdString());
    const auto tipo = static_cast<TTipoControleJusante>(std::max(0, ControleJusante->currentIndex()));
    if (!q || (tipo == TTipoControleJusante::Cota && !cota)) {
        Mensagem("Digite um número.");
        AtualizarDepois();
        return;
    }
    if (*q != c.Rota.Q)
        Alterar("Alterar vazão do canal", [&](TCanal& canal) { canal.Rota.Q = *q; });
    if (tipo != c.Rota.Controle.Jusante || (cota && *cota != c.Rota.Controle.CotaJusante))
        Alterar("Alterar controle a jusante", [&](TCanal& canal) {
            canal.Rota.Controle.Jusante = tipo;
            if (cota)
                canal.Rota.Controle.CotaJusante = *cota;
        });
}

void TPaginaCanal::NovoCanalClick() {
    TCanal c;
    TTrecho t;
    t.Inicio = 0, t.Fim = 1000, t.I = 0.0005, t.CotaFundo = 100;
    t.Secao.Forma = TFormaCanal::Trapezoidal;
    t.Secao.b = 1, t.Secao.z = 1.5, t.Secao.n = 0.025, t.Secao.f = 0.3;
    c.Rota.Q = 1;
    c.Rota.Trechos.push_back(t);
    c.Rota.Terreno = {{0, 101, std::nullopt}, {1000, 100.5, std::nullopt}};
    SecaoDoCalculo(c, 0);
    atual_ = static_cast<int>(projeto_.AdicionarCanal(std::move(c)));
    Atualizar();
}

void TPaginaCanal::ExcluirCanalClick() {
    if (atual_ < 0)
        return;
    if (!dialogos_.PerguntarSimNao("Excluir o canal \"" + projeto_.Canais()[static_cast<std::size_t>(atual_)].Nome +
                                   "\"?"))
        return;
    projeto_.RemoverCanal(static_cast<std::size_t>(atual_));
}

void TPaginaCanal::ColarTerrenoClick(const QString& texto) {
    if (atual_ < 0)
        return;
    const QString colado = texto.isEmpty() ? QApplication::clipboard()->text() : texto;
    std::vector<TPontoTerreno> pontos;
    std::string erro;
    if (!LerTerrenoTexto(colado.toStdString(), pontos, &erro)) {
        Mensagem(erro);
        return;
    }
    Alterar("Colar terreno", [&](TCanal& c) { c.Rota.Terreno = pontos; });
}

void TPaginaCanal::ImportarTerrenoClick() {
    if (atual_ < 0)
        return;
    OpcoesArquivo opcoes;
    opcoes.titulo = "Importar terreno";
    opcoes.filtro = "Perfis (*.txt *.csv *.dxf *.xlsx *.ods *.g01 *.g02 *.g03);;Todos os arquivos (*)";
    const std::optional<std::string> arquivo = dialogos_.AbrirArquivo(opcoes);
    if (!arquivo)
        return;
    std::ifstream entrada(*arquivo, std::ios::binary);
    const std::string conteudo{std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
    try {
        const std::optional<TImportacao> lido = ImportarLevantamento(
            *arquivo, conteudo, {},
            [this](TPerguntaImportacao, const std::string& pergunta, const std::vector<std::string>& opcoesLista) {
                return dialogos_.Escolher(pergunta, opcoesLista);
            });
        if (!lido)
            return;
        // The stations and elevations as the file gives them: along the axis, no section frame applies.
        std::vector<TPontoTerreno> pontos;
        std::string erro;
        if (!LerTerrenoTexto(lido->Texto, pontos, &erro)) {
            Mensagem(erro);
            return;
        }
        Alterar("Importar terreno", [&](TCanal& c) { c.Rota.Terreno = pontos; });
    } catch (const std::exception& e) {
        Mensagem(e.what());
    }
}

void TPaginaCanal::NovoTrechoClick() {
    if (atual_ < 0)
        return;
    Alterar("Novo trecho", [](TCanal& c) {
        TTrecho& ultimo = c.Rota.Trechos.back();
        const double meio = std::round((ultimo.Inicio + ultimo.Fim) / 2);
        TTrecho novo = ultimo;
        novo.Inicio = meio;
        novo.CotaFundo.reset();
        novo.Queda = 0;
        ultimo.Fim = meio;
        c.Rota.Trechos.push_back(novo);
    });
}

bool TPaginaCanal::SecaoDoCalculo(TCanal& c, std::size_t i) {
    const TCalculo* calculo = projeto_.Atual();
    if (!calculo || i >= c.Rota.Trechos.size())
        return false;
    TSecaoCanal secao;
    const TSulvo& s = calculo->Secao();
    switch (calculo->Tipo()) {
    case TipoCalculo::Triangular:
        secao.Forma = TFormaCanal::Triangular;
        break;
    case TipoCalculo::Trapezoidal:
        secao.Forma = TFormaCanal::Trapezoidal;
        break;
    case TipoCalculo::Retangular:
        secao.Forma = TFormaCanal::Retangular;
        break;
    case TipoCalculo::Irregular:
        secao.Forma = TFormaCanal::Irregular;
        break;
    case TipoCalculo::Circular:
        return false;
    }
    if (const auto* r = dynamic_cast<const TSulvoR*>(&s)) {
        secao.b = r->b, secao.z = r->z, secao.f = r->f;
    } else if (const TSulvoIrregular* ir = calculo->Irregular()) {
        secao.Pontos = ir->Pontos;
        secao.MargemE = ir->MargemE;
        secao.MargemD = ir->MargemD;
    }
    secao.n = s.n;
    // An empty calculation gives no section.
    if (secao.Forma == TFormaCanal::Irregular ? secao.Pontos.size() < 3 : !(secao.b > 0 || secao.z > 0))
        return false;
    TTrecho& t = c.Rota.Trechos[i];
    t.Secao = secao;
    t.SecaoFim.reset();
    if (calculo->Regras.Conjunto) {
        t.Criterios = calculo->Regras.Conjunto;
        t.Revestimento = calculo->Regras.Revestimento;
    }
    if (s.Q > 0 && i == 0)
        c.Rota.Q = s.Q;
    return true;
}

void TPaginaCanal::CopiarSecaoClick() {
    if (atual_ < 0)
        return;
    if (const TCalculo* calculo = projeto_.Atual(); !calculo || calculo->Tipo() == TipoCalculo::Circular) {
        Mensagem("Um canal não leva seção circular: escolha um cálculo de seção aberta.");
        return;
    }
    const auto linha = static_cast<std::size_t>(std::max(0, TabelaTrechos->currentRow()));
    TCanal copia = projeto_.Canais()[static_cast<std::size_t>(atual_)];
    if (!SecaoDoCalculo(copia, linha)) {
        Mensagem("O cálculo atual não tem seção para copiar.");
        return;
    }
    Alterar("Copiar seção do cálculo", [&](TCanal& c) { c = copia; });
}

void TPaginaCanal::DimensionarTrechosClick() {
    if (atual_ < 0)
        return;
    const TCanal& c = projeto_.Canais()[static_cast<std::size_t>(atual_)];
    if (const std::string defeito = VerificarRota(c.Rota); !defeito.empty()) {
        Mensagem(defeito);
        return;
    }
    std::vector<TTrechoDimensionado> resultados;
    const TRota dimensionada = DimensionarTrechos(c.Rota, resultados);
    std::string recusas;
    for (std::size_t i = 0; i < resultados.size(); ++i)
        if (!resultados[i].Dimensionado)
            recusas += "Trecho " + std::to_string(i + 1) + ": " + resultados[i].Motivo + "\n";
    Alterar("Dimensionar trechos", [&](TCanal& canal) { canal.Rota = dimensionada; });
    if (!recusas.empty())
        Mensagem(recusas);
}

void TPaginaCanal::ProporFundoClick() {
    if (atual_ < 0)
        return;
    const TCanal& c = projeto_.Canais()[static_cast<std::size_t>(atual_)];
    if (const std::string defeito = VerificarRota(c.Rota); !defeito.empty()) {
        Mensagem(defeito);
        return;
    }
    if (c.Rota.Terreno.size() < 2) {
        Mensagem("O fundo é proposto a partir do terreno: cole ou importe o perfil do terreno primeiro.");
        return;
    }
    const TRota proposta = ProporFundo(c.Rota, c.Passos);
    Alterar("Propor fundo", [&](TCanal& canal) { canal.Rota = proposta; });
}

} // namespace sulvo
