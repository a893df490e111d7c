#include "ui/irregular/TabelaPontos.h"

#include "common/NumberFormat.h"
#include "controls/CamposSecao.h"
#include "controls/EditNumero.h"
#include "engine/IrregularSecao.h"
#include "engine/Limites.h"
#include "project/DialogService.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QPalette>

#include <algorithm>
#include <functional>
#include <utility>

namespace sulvo {

// ---- Model ----

TModeloPontos::TModeloPontos(std::function<const TSulvoIrregular&()> secao, QObject* parent)
    : QAbstractTableModel(parent), secao_(std::move(secao)), linhas_(static_cast<int>(secao_().Pontos.size())) {}

// The rows the views were last told of: the project may change the section (an undo, another calculation shown)
// before the table hears of it, and a view must never see a count it was not told.
int TModeloPontos::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : linhas_;
}

int TModeloPontos::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : 3;
}

// The left bank is fixed at (0, 0) and ends no interval; the right bank keeps Y = 0 but may move, which
// changes the section's width.
bool TModeloPontos::Editavel(int linha, int coluna, int linhas) {
    if (linha <= 0 || linha >= linhas)
        return false;
    return !(linha == linhas - 1 && coluna == ColunaY);
}

QVariant TModeloPontos::data(const QModelIndex& indice, int papel) const {
    const auto& pontos = secao_().Pontos;
    if (!indice.isValid() || indice.row() >= rowCount() || indice.row() >= static_cast<int>(pontos.size()))
        return {};
    const TPontoSecao& p = pontos[static_cast<std::size_t>(indice.row())];
    const int coluna = indice.column();
    const double valor = coluna == ColunaX ? p.X : coluna == ColunaY ? p.Y : p.Rug;
    switch (papel) {
    case Qt::DisplayRole: {
        if (coluna == ColunaN && (indice.row() == 0 || !(p.Rug > 0)))
            return QString(); // no interval, or no coefficient yet
        const char sep = TEditNumero::SeparadorDecimal().toLatin1();
        return QString::fromStdString(FormatarEntrada(valor, coluna == ColunaN ? 3 : 2, sep));
    }
    case Qt::EditRole:
        return valor;
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (!Editavel(indice.row(), coluna, rowCount()))
            return QApplication::palette().color(QPalette::Window);
        return {};
    default:
        return {};
    }
}

QVariant TModeloPontos::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (papel == Qt::ToolTipRole && orientacao == Qt::Vertical) {
        const QString marcas = headerData(secao, orientacao, Qt::DisplayRole).toString();
        if (marcas.endsWith(QStringLiteral(" E D")))
            return QStringLiteral("Margem esquerda e margem direita");
        if (marcas.endsWith(QStringLiteral(" E")))
            return QStringLiteral("Margem esquerda");
        if (marcas.endsWith(QStringLiteral(" D")))
            return QStringLiteral("Margem direita");
        return {};
    }
    if (papel != Qt::DisplayRole)
        return {};
    if (orientacao == Qt::Vertical) {
        // A bank station set at this point's X: "E" or "D" after the number.
        const TSulvoIrregular& s = secao_();
        if (secao >= 0 && secao < rowCount() && secao < static_cast<int>(s.Pontos.size())) {
            const double x = s.Pontos[static_cast<std::size_t>(secao)].X;
            QString marcas;
            if (s.MargemE == x)
                marcas += QStringLiteral(" E");
            if (s.MargemD == x)
                marcas += QStringLiteral(" D");
            if (!marcas.isEmpty())
                return QString::number(secao + 1) + marcas;
        }
        return secao + 1;
    }
    switch (secao) {
    case ColunaX:
        return QStringLiteral("X (m)");
    case ColunaY:
        return QStringLiteral("Y (m)");
    default:
        return QStringLiteral("n");
    }
}

Qt::ItemFlags TModeloPontos::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (Editavel(indice.row(), indice.column(), rowCount()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TModeloPontos::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (papel != Qt::EditRole || !indice.isValid() || !AoEditar)
        return false;
    bool ok = false;
    const double v = valor.toDouble(&ok);
    return ok && AoEditar(indice.row(), indice.column(), v);
}

bool TModeloPontos::Aceita(const QModelIndex& indice, double valor) const {
    return indice.isValid() && AoVerificar && AoVerificar(indice.row(), indice.column(), valor);
}

bool TModeloPontos::DefinirRugosidades(const std::vector<int>& linhas, double n) {
    return AoEditarRugosidades && AoEditarRugosidades(linhas, n);
}

void TModeloPontos::Recarregar() {
    beginResetModel();
    linhas_ = static_cast<int>(secao_().Pontos.size());
    endResetModel();
}

void TModeloPontos::MargensAlteradas() {
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void TModeloPontos::LinhaAlterada(int linha) {
    LinhasAlteradas(linha, linha);
}

void TModeloPontos::LinhasAlteradas(int primeira, int ultima) {
    emit dataChanged(index(primeira, 0), index(ultima, 2));
}

// ---- Editor ----

TEditorPontos::TEditorPontos(TAcessoSecao secao, IDialogService& dialogos, QObject* parent)
    : QObject(parent), secao_(std::move(secao)), dialogos_(dialogos), modelo_(new TModeloPontos(secao_.Ler, this)) {
    modelo_->AoEditar = [this](int linha, int coluna, double valor) { return AlterarCelula(linha, coluna, valor); };
    modelo_->AoEditarRugosidades = [this](const std::vector<int>& linhas, double n) {
        return DefinirRugosidades(linhas, n);
    };
    modelo_->AoVerificar = [this](int linha, int coluna, double valor) { return CelulaAceita(linha, coluna, valor); };
}

const TSulvoIrregular& TEditorPontos::Secao() const {
    return secao_.Ler();
}

// The step is the project's; the views hear of it here. A change of the number of points resets the table (the row
// to show is chosen again), one of the values of some rows repaints them.
void TEditorPontos::Editar(const QString& descricao, const std::function<void(TSulvoIrregular&)>& edicao, int foco,
                           std::optional<std::pair<int, int>> linhas) {
    const std::size_t antes = Secao().Pontos.size();
    secao_.Editar(descricao.toStdString(), edicao);
    if (linhas && Secao().Pontos.size() == antes && static_cast<int>(antes) == modelo_->rowCount())
        modelo_->LinhasAlteradas(linhas->first, linhas->second);
    else
        modelo_->Recarregar();
    modelo_->MargensAlteradas();
    emit SecaoAlterada();
    if (foco >= 0 && foco < modelo_->rowCount())
        emit LinhaEmFoco(foco);
}

bool TEditorPontos::MudarMargens(std::optional<double> esquerda, std::optional<double> direita,
                                 const QString& descricao, bool subdividir) {
    if (esquerda == Secao().MargemE && direita == Secao().MargemD)
        return false;
    Editar(descricao, [&](TSulvoIrregular& s) {
        // Bank stations serve the subdivision alone: the first ones given to a section still on the conventional
        // method (a new calculation's) move it to the subdivision at the banks, in the same step. A section already
        // on another method keeps it.
        const bool primeiras = !s.MargemE && !s.MargemD && (esquerda || direita);
        if (subdividir || (primeiras && s.Metodologia == static_cast<std::uint8_t>(MetodologiaIrregular::Convencional)))
            s.Metodologia = static_cast<std::uint8_t>(MetodologiaIrregular::Subdivisao);
        s.MargemE = esquerda;
        s.MargemD = direita;
    });
    return true;
}

// The main channel lies between the banks: a left bank at or right of the right one would leave it no width.
// An unset bank stands at its end of the section.
bool TEditorPontos::DefinirMargemEsquerda(int linha) {
    const auto& p = Secao().Pontos;
    if (linha < 0 || linha >= static_cast<int>(p.size()))
        return false;
    const double x = p[static_cast<std::size_t>(linha)].X;
    if (!(x < Secao().MargemD.value_or(p.back().X))) {
        dialogos_.Mensagem("A margem esquerda deve ficar à esquerda da margem direita.");
        return false;
    }
    return MudarMargens(x, Secao().MargemD, QStringLiteral("Margem esquerda"));
}

bool TEditorPontos::DefinirMargemDireita(int linha) {
    const auto& p = Secao().Pontos;
    if (linha < 0 || linha >= static_cast<int>(p.size()))
        return false;
    const double x = p[static_cast<std::size_t>(linha)].X;
    if (!(x > Secao().MargemE.value_or(p.front().X))) {
        dialogos_.Mensagem("A margem direita deve ficar à direita da margem esquerda.");
        return false;
    }
    return MudarMargens(Secao().MargemE, x, QStringLiteral("Margem direita"));
}

bool TEditorPontos::DefinirMargens(std::optional<double> esquerda, std::optional<double> direita) {
    const auto& p = Secao().Pontos;
    if (p.size() < 2)
        return false;
    const auto fora = [&](std::optional<double> x) { return x && (*x < p.front().X || *x > p.back().X); };
    if (fora(esquerda) || fora(direita)) {
        dialogos_.Mensagem("As margens devem ficar dentro da seção, entre as estacas " +
                           FormatarGeral(p.front().X, separador_) + " e " + FormatarGeral(p.back().X, separador_) +
                           ".");
        return false;
    }
    if (!(esquerda.value_or(p.front().X) < direita.value_or(p.back().X))) {
        dialogos_.Mensagem("A margem esquerda deve ficar à esquerda da margem direita.");
        return false;
    }
    return MudarMargens(esquerda, direita, QStringLiteral("Margens"));
}

bool TEditorPontos::LimparMargens() {
    return MudarMargens(std::nullopt, std::nullopt, QStringLiteral("Limpar margens"));
}

// The bank stations of a section whose points change: they go with the points they stood on, in the same step.
void TEditorPontos::SeguirMargensNaSecao(TSulvoIrregular& s, const TMargensSeguidas& m) {
    s.MargemE = m.Cruzadas ? std::nullopt : m.Esquerda;
    s.MargemD = m.Cruzadas ? std::nullopt : m.Direita;
}

void TEditorPontos::AvisarMargens(const TMargensSeguidas& m) {
    if (m.Cruzadas)
        dialogos_.Mensagem("Com a alteração dos pontos as margens do canal principal se cruzaram e voltaram às "
                           "extremidades da seção.");
    else if (m.EsquerdaRetirada && m.DireitaRetirada)
        dialogos_.Mensagem("As margens do canal principal estavam em pontos que não existem mais e voltaram às "
                           "extremidades da seção.");
    else if (m.EsquerdaRetirada || m.DireitaRetirada)
        dialogos_.Mensagem(std::string("A margem ") + (m.EsquerdaRetirada ? "esquerda" : "direita") +
                           " do canal principal estava num ponto que não existe mais e voltou à extremidade " +
                           (m.EsquerdaRetirada ? "esquerda" : "direita") + " da seção.");
}

// What typing `valor` into a cell would make of its point, or why it is refused.
struct TEditorPontos::TEdicaoCelula {
    bool aceita = false;
    std::string recusa;  // the message of a refusal; empty for one that has none
    TPontoSecao ponto;   // the point as the edit leaves it
    bool margem = false; // a bank station on the point moves with it
    TMargensSeguidas seguidas;
};

TEditorPontos::TEdicaoCelula TEditorPontos::AvaliarCelula(int linha, int coluna, double valor) const {
    TEdicaoCelula e;
    const auto& pontos = Secao().Pontos;
    if (!TModeloPontos::Editavel(linha, coluna, static_cast<int>(pontos.size())))
        return e;
    const auto i = static_cast<std::size_t>(linha);
    e.ponto = pontos[i];
    switch (coluna) {
    case TModeloPontos::ColunaX:
        switch (VerificarAlteracao(pontos, i, valor)) {
        case TVerificacaoPonto::MaiorQueLargura:
            e.recusa = "A largura é maior que a largura total do canal";
            return e;
        case TVerificacaoPonto::LarguraInvalida:
            e.recusa = "Largura inválida!";
            return e;
        case TVerificacaoPonto::MargemEsquerda:
            return e;
        case TVerificacaoPonto::Aceita:
            break;
        }
        e.ponto.X = valor;
        break;
    case TModeloPontos::ColunaY:
        // Ground above the lower end (a levee, an island, a high overbank) is part of the section.
        e.ponto.Y = 0.0 + valor; // a typed -0 is stored as the lower end's 0
        break;
    default:
        if (!(valor >= 0))
            return e;
        // A coefficient typed by hand has no table band.
        if (valor != e.ponto.Rug)
            e.ponto.DefinirFaixa({});
        e.ponto.Rug = valor;
        break;
    }
    // A bank station on the point moves with it, in the same step of the history.
    e.margem = e.ponto.X != pontos[i].X && MargemEm(pontos[i].X);
    if (e.margem) {
        std::vector<TPontoSecao> depois = pontos;
        depois[i] = e.ponto;
        e.seguidas = SeguirMargens(pontos, depois, Secao().MargemE, Secao().MargemD);
        if (e.seguidas.Cruzadas) {
            e.recusa = "A margem esquerda deve ficar à esquerda da margem direita.";
            return e;
        }
    }
    e.aceita = true;
    return e;
}

bool TEditorPontos::CelulaAceita(int linha, int coluna, double valor) const {
    return AvaliarCelula(linha, coluna, valor).aceita;
}

bool TEditorPontos::AlterarCelula(int linha, int coluna, double valor) {
    const TEdicaoCelula e = AvaliarCelula(linha, coluna, valor);
    if (!e.aceita) {
        if (!e.recusa.empty())
            dialogos_.Mensagem(e.recusa);
        return false;
    }
    const TPontoSecao& atual = Secao().Pontos[static_cast<std::size_t>(linha)];
    if (e.ponto.X == atual.X && e.ponto.Y == atual.Y && e.ponto.Rug == atual.Rug)
        return true;
    const QString descricao =
        coluna == TModeloPontos::ColunaN ? QStringLiteral("Alterar rugosidade") : QStringLiteral("Alterar ponto");
    // Typed where the user is: the current cell stays (Enter goes on down).
    Editar(
        descricao,
        [&](TSulvoIrregular& s) {
            s.Pontos[static_cast<std::size_t>(linha)] = e.ponto;
            if (e.margem)
                SeguirMargensNaSecao(s, e.seguidas);
        },
        -1, std::pair(linha, linha));
    if (e.margem)
        AvisarMargens(e.seguidas);
    return true;
}

bool TEditorPontos::DefinirRugosidades(std::vector<int> linhas, double n) {
    if (!(n >= 0))
        return false;
    const auto& pontos = Secao().Pontos;
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    std::vector<int> mudam;
    for (int l : linhas)
        if (TModeloPontos::Editavel(l, TModeloPontos::ColunaN, static_cast<int>(pontos.size())) &&
            pontos[static_cast<std::size_t>(l)].Rug != n)
            mudam.push_back(l);
    if (mudam.empty())
        return false;
    // Many rows, one redraw: a run of a 10 000-point survey costs one pass of the charts, not one per point.
    Editar(
        QStringLiteral("Alterar rugosidades"),
        [&](TSulvoIrregular& s) {
            for (int l : mudam) {
                TPontoSecao& p = s.Pontos[static_cast<std::size_t>(l)];
                p.Rug = n;
                p.DefinirFaixa({}); // typed by hand: no table band
            }
        },
        -1, std::pair(mudam.front(), mudam.back()));
    return true;
}

int TEditorPontos::InserirDepois(int linha) {
    const auto& pontos = Secao().Pontos;
    if (pontos.size() < 2)
        return -1;
    // After the right bank there is nothing: the new point goes before it.
    const auto r = static_cast<std::size_t>(std::clamp(linha, 0, static_cast<int>(pontos.size()) - 2));
    const TPontoSecao& a = pontos[r];
    const TPontoSecao& b = pontos[r + 1];
    // Halfway along the interval, which keeps its coefficient on both halves.
    const TPontoSecao novo{(a.X + b.X) / 2, (a.Y + b.Y) / 2, b.Rug, b.RugTabela, b.RugMin, b.RugMax};
    const int nova = static_cast<int>(r + 1);
    Editar(
        QStringLiteral("Inserir ponto"), [&](TSulvoIrregular& s) { s.Pontos.insert(s.Pontos.begin() + nova, novo); },
        nova);
    return nova;
}

bool TEditorPontos::Excluir(std::vector<int> linhas) {
    const int n = static_cast<int>(Secao().Pontos.size());
    if (linhas.empty())
        return false;
    if (std::any_of(linhas.begin(), linhas.end(), [n](int l) { return l <= 0 || l >= n - 1; })) {
        dialogos_.Mensagem("Não é possivel eliminar este ponto!");
        return false;
    }
    // From the last down, so that the indices of the rest stay as selected.
    std::sort(linhas.begin(), linhas.end(), std::greater<>());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    std::vector<TPontoSecao> depois = Secao().Pontos;
    for (int l : linhas)
        depois.erase(depois.begin() + l);
    const int foco = std::min(linhas.back(), static_cast<int>(depois.size()) - 1);
    AlterarPontos(std::move(depois),
                  linhas.size() == 1 ? QStringLiteral("Eliminar ponto") : QStringLiteral("Eliminar pontos"), foco);
    return true;
}

// A bank station whose point went returns to its end of the section, undone with the points.
void TEditorPontos::AlterarPontos(std::vector<TPontoSecao> novos, const QString& descricao, int foco) {
    const auto& agora = Secao().Pontos;
    const bool igual = novos.size() == agora.size() &&
                       std::equal(novos.begin(), novos.end(), agora.begin(), [](const auto& a, const auto& b) {
                           return a.X == b.X && a.Y == b.Y && a.Rug == b.Rug;
                       });
    if (igual && foco < 0)
        return;
    const TMargensSeguidas m = SeguirMargens(agora, novos, Secao().MargemE, Secao().MargemD);
    Editar(
        descricao,
        [&](TSulvoIrregular& s) {
            s.Pontos = std::move(novos);
            SeguirMargensNaSecao(s, m);
        },
        foco);
    AvisarMargens(m);
}

void TEditorPontos::Substituir(std::vector<TPontoSecao> novos, const QString& descricao) {
    AlterarPontos(std::move(novos), descricao, 0);
}

bool TEditorPontos::LerLevantamentoColado(const std::string& texto, const char* verbo, bool cotas,
                                          double* estacaInicial, const TImportacao* origem) {
    const std::string nada = std::string(" Nenhum ponto foi ") + verbo + ".";
    TLeituraLevantamento lido = LerLevantamento(texto, cotas ? TTipoCota::Cotas : TTipoCota::Automatico, separador_);
    // Values at or below 0 whose banks are not both at 0 are elevations below some datum, or a section
    // that cannot be calculated: only the user knows which.
    const auto& p = lido.Levantamento.Pontos;
    if (!cotas && !lido.Erro && !lido.Levantamento.Convertido && p.size() >= 2 &&
        (p.front().Y != 0 || p.back().Y != 0) &&
        dialogos_.PerguntarSimNao("As margens do levantamento não estão na profundidade 0. Os valores de Y são "
                                  "cotas do terreno, a converter para a seção?"))
        lido = LerLevantamento(texto, TTipoCota::Cotas, separador_);
    if (lido.Erro) {
        const TErroLevantamento& e = *lido.Erro;
        if (e.Linha == 0)
            dialogos_.Mensagem("Levantamento recusado: " + e.Mensagem + "." + nada);
        else
            dialogos_.Mensagem("Linha " + std::to_string(e.Linha) + " recusada: " + e.Mensagem + " (\"" + e.Texto +
                               "\")." + nada);
        return false;
    }
    if (lido.Levantamento.Pontos.size() < 2) {
        dialogos_.Mensagem("O levantamento precisa de pelo menos dois pontos, as duas margens." + nada);
        return false;
    }
    if (estacaInicial)
        *estacaInicial = lido.Levantamento.EstacaInicial;
    const QString descricao = QString::fromUtf8(verbo[0] == 'c' ? "Colar levantamento" : "Importar pontos");
    const TLevantamento& lev = lido.Levantamento;
    const std::optional<double> cota = lev.Convertido ? std::optional(lev.CotaReferencia) : std::nullopt;
    const TMargensSeguidas m = SeguirMargens(Secao().Pontos, lev.Pontos, Secao().MargemE, Secao().MargemD);
    // A new ground line: a river model's restrictions and names belong to it (moved with the survey's stations and
    // elevations), or to none when it came from elsewhere.
    std::vector<TRestricaoSecao> restricoes;
    if (origem)
        restricoes = RestricoesNaSecao(*origem, lev.EstacaInicial, lev.Convertido ? lev.CotaReferencia : 0);
    // The survey with the elevation of its banks and what the river model says of it: one step, undone together.
    Editar(
        descricao,
        [&](TSulvoIrregular& s) {
            s.Pontos = lev.Pontos;
            SeguirMargensNaSecao(s, m);
            s.CotaReferencia = cota;
            s.Rio = origem ? origem->Rio : std::string();
            s.Trecho = origem ? origem->Trecho : std::string();
            s.EstacaoRio = origem ? origem->EstacaoRio : std::string();
            s.Restricoes = std::move(restricoes);
        },
        0);
    AvisarMargens(m);
    if (!lev.Aviso.empty())
        dialogos_.Mensagem(lev.Aviso);
    return true;
}

void TEditorPontos::Colar(const QString& texto, int linhaAtual, int colunaAtual) {
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return;
    // A single number from the clipboard is a value for the current cell.
    if (!limpo.contains(u'\n') && !limpo.contains(u'\t') && !limpo.contains(u';') && !limpo.contains(u' ')) {
        if (const auto valor = LerReal(limpo.toStdString())) {
            if (TModeloPontos::Editavel(linhaAtual, colunaAtual, static_cast<int>(Secao().Pontos.size())))
                AlterarCelula(linhaAtual, colunaAtual, *valor);
            return;
        }
    }
    LerLevantamentoColado(texto.toStdString(), "colado");
}

void TEditorPontos::Importar(const std::string& conteudo) {
    LerLevantamentoColado(conteudo, "importado");
}

bool TEditorPontos::Importar(const TImportacao& lida) {
    double estacaInicial = 0;
    if (!LerLevantamentoColado(lida.Texto, "importado", lida.ComCotas, &estacaInicial, &lida))
        return false;
    // The file's bank stations, moved with the survey's stations; on points of the survey, as HEC-RAS keeps them.
    // One cut off with the section's end stays at that end.
    const auto& pontos = Secao().Pontos;
    auto margem = [&](std::optional<double> estaca) -> std::optional<double> {
        if (!estaca || pontos.empty())
            return std::nullopt;
        const double x = *estaca - estacaInicial;
        return x >= 0 && x <= pontos.back().X ? std::optional<double>(x) : std::nullopt;
    };
    if (lida.MargemE || lida.MargemD)
        // A river model's section is computed as the model computes it, by subdivision at its banks.
        MudarMargens(margem(lida.MargemE), margem(lida.MargemD), QStringLiteral("Margens do arquivo importado"),
                     lida.MargemE && lida.MargemD);
    // What a river model's file holds that the calculation does not use is told.
    for (const std::string& aviso : lida.Avisos)
        dialogos_.Mensagem(aviso);
    return true;
}

void TEditorPontos::Recarregar() {
    modelo_->Recarregar();
}

// ---- Delegate ----

QWidget* TDelegadoPontos::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& indice) const {
    auto* campo = new TEditNumero(pai);
    campo->SetFormato(TFormato::fDouble);
    const bool y = indice.column() == TModeloPontos::ColunaY;
    campo->SetNegativo(y);
    if (y)
        campo->SetMinimo(-campo->Maximo());
    campo->SetDecimais(indice.column() == TModeloPontos::ColunaN ? 3 : 2);
    campo->setFrame(false);
    // Coordinates up to what the calculation carries; an interval's n may be anything positive it carries, and
    // is unusual outside the range of the published tables.
    if (indice.column() == TModeloPontos::ColunaN) {
        LimitarCoeficiente(*campo);
    } else {
        campo->SetMaximo(kLimiteComprimento);
        if (y)
            campo->SetMinimo(-kLimiteComprimento);
    }
    return campo;
}

bool TDelegadoPontos::eventFilter(QObject* objeto, QEvent* evento) {
    auto* campo = qobject_cast<TEditNumero*>(objeto);
    if (campo && campo->Recusado() && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(evento)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            QApplication::beep();
            return true;
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

void TDelegadoPontos::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    auto* campo = static_cast<TEditNumero*>(editor);
    const double valor = indice.data(Qt::EditRole).toDouble();
    if (indice.column() == TModeloPontos::ColunaN && !(valor > 0))
        campo->clear();
    else
        campo->SetValor(valor);
    campo->selectAll();
}

void TDelegadoPontos::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const {
    auto* campo = static_cast<TEditNumero*>(editor);
    // A refused text, like an emptied X or Y, leaves the point as it was.
    if (campo->Recusado() || (campo->text().trimmed().isEmpty() && indice.column() != TModeloPontos::ColunaN))
        return;
    modelo->setData(indice, campo->Valor(), Qt::EditRole);
}

// ---- View ----

TTabelaPontos::TTabelaPontos(QWidget* pai) : QTableView(pai) {
    setItemDelegate(new TDelegadoPontos(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setAlternatingRowColors(true);
    // Uniform rows keep a survey of 10 000 points as quick to scroll as one of ten.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setHighlightSections(false);
}

QSize TTabelaPontos::sizeHint() const {
    return {minimumWidth(), QTableView::sizeHint().height()};
}

std::vector<int> TTabelaPontos::LinhasSelecionadas() const {
    std::vector<int> linhas;
    if (!selectionModel())
        return linhas;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        linhas.push_back(i.row());
    if (linhas.empty() && currentIndex().isValid())
        linhas.push_back(currentIndex().row());
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    return linhas;
}

// The rows as a spreadsheet pastes them: X, Y and n separated by tabs, full precision.
QString TTabelaPontos::TextoDasLinhas(const std::vector<int>& linhas) const {
    QString texto;
    const char sep = TEditNumero::SeparadorDecimal().toLatin1();
    for (int l : linhas) {
        QStringList campos;
        for (int c = 0; c < 3; ++c)
            campos << QString::fromStdString(
                FormatarGeral(model()->index(l, c).data(Qt::EditRole).toDouble(), sep, 15));
        texto += campos.join(u'\t') + u'\n';
    }
    return texto;
}

// "Definir n…" from the menu: the n cells of the selected rows are marked and the current one opened, so that
// the value typed goes to them all, as typing into an n with those rows selected does.
void TTabelaPontos::DefinirNDaSelecao() {
    if (!model() || !selectionModel())
        return;
    std::vector<int> linhas = LinhasSelecionadas();
    linhas.erase(std::remove(linhas.begin(), linhas.end(), 0), linhas.end()); // the left bank ends no interval
    if (linhas.empty())
        return;
    const int atual = currentIndex().row();
    const int linha = std::find(linhas.begin(), linhas.end(), atual) != linhas.end() ? atual : linhas.front();
    QItemSelection celulas;
    for (std::size_t k = 0; k < linhas.size();) {
        std::size_t fim = k;
        while (fim + 1 < linhas.size() && linhas[fim + 1] == linhas[fim] + 1)
            ++fim;
        celulas.select(model()->index(linhas[k], TModeloPontos::ColunaN),
                       model()->index(linhas[fim], TModeloPontos::ColunaN));
        k = fim + 1;
    }
    selectionModel()->select(celulas, QItemSelectionModel::Select);
    const QModelIndex n = model()->index(linha, TModeloPontos::ColunaN);
    selectionModel()->setCurrentIndex(n, QItemSelectionModel::NoUpdate);
    scrollTo(n);
    setFocus();
    edit(n);
}

// F2 is the key that edits a cell, in the table as in any spreadsheet; the window's own F2 waits outside it.
bool TTabelaPontos::event(QEvent* evento) {
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_F2 && tecla->modifiers() == Qt::NoModifier) {
            evento->accept();
            return true;
        }
    }
    return QTableView::event(evento);
}

bool TTabelaPontos::edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) {
    // Opening an n with several rows selected (the opened one among them) sets the n of them all.
    std::vector<int> linhas;
    if (indice.column() == TModeloPontos::ColunaN && selectionModel() && selectionModel()->isSelected(indice))
        linhas = LinhasSelecionadas();
    if (!QTableView::edit(indice, gatilho, evento))
        return false;
    if (QWidget* aberto = indexWidget(indice); aberto && aberto != editor_) {
        editor_ = aberto;
        indiceEditor_ = indice;
        linhasDoN_ = linhas.size() > 1 ? std::move(linhas) : std::vector<int>{};
    }
    return true;
}

// A value leaves its cell by Enter, Tab, a click elsewhere or the focus going away, and the cell is closed right
// after. A refused one is not given to the model here: its message is a modal box, whose loop would run while the
// view is still committing and closing this very editor and delete it under the view. The message, and the cell
// opened again with the value, come once the view is done.
void TTabelaPontos::commitData(QWidget* editor) {
    // Enter commits and closes once more on its way out, after the move down has done both: the cell is committed
    // once, and an editor already closed is not touched.
    if (!editor || editor != editor_ || !EditorAberto(editor))
        return;
    editor_ = nullptr;
    const QModelIndex indice = indiceEditor_;
    const std::vector<int> linhas = std::exchange(linhasDoN_, {});
    auto* campo = qobject_cast<TEditNumero*>(editor);
    auto* modelo = qobject_cast<TModeloPontos*>(model());
    if (!campo || !modelo || (campo->text().trimmed().isEmpty() && indice.column() != TModeloPontos::ColunaN)) {
        QTableView::commitData(editor);
        return;
    }
    const double valor = campo->Valor();
    if (!modelo->Aceita(indice, valor)) {
        indiceRecusado_ = indice;
        valorRecusado_ = valor;
        QMetaObject::invokeMethod(this, &TTabelaPontos::MostrarRecusa, Qt::QueuedConnection);
        return;
    }
    if (linhas.size() > 1) {
        modelo->DefinirRugosidades(linhas, valor);
        return;
    }
    QTableView::commitData(editor);
}

void TTabelaPontos::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) {
    if (EditorAberto(editor))
        QTableView::closeEditor(editor, dica);
}

bool TTabelaPontos::EditorAberto(const QWidget* editor) const {
    return editor && indiceEditor_.isValid() && indexWidget(indiceEditor_) == editor;
}

void TTabelaPontos::MostrarRecusa() {
    const QModelIndex indice = std::exchange(indiceRecusado_, {});
    if (!indice.isValid())
        return;
    // No cell stays open under the message (Tab has opened the next one): its focus would go to the box and
    // commit it from there.
    if (EditorAberto(editor_))
        closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
    editor_ = nullptr;
    setCurrentIndex(indice);
    scrollTo(indice);
    // The editor's rules give the message; a value that has become acceptable meanwhile is simply taken.
    if (model()->setData(indice, valorRecusado_, Qt::EditRole))
        return;
    // The keys go on into the cell: the window the box covered is active again (without a window manager, or
    // with one that gives the focus elsewhere, nothing else makes it so).
    if (!isActiveWindow())
        activateWindow();
    setFocus();
    edit(indice);
    if (auto* campo = qobject_cast<TEditNumero*>(indexWidget(indice))) {
        campo->SetValor(valorRecusado_);
        campo->selectAll();
    }
}

void TTabelaPontos::keyPressEvent(QKeyEvent* evento) {
    if (evento->matches(QKeySequence::Paste)) {
        emit ColarPedido(QGuiApplication::clipboard()->text());
        return;
    }
    if (evento->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(TextoDasLinhas(LinhasSelecionadas()));
        return;
    }
    switch (evento->key()) {
    case Qt::Key_Delete:
        emit ExcluirPedido();
        return;
    case Qt::Key_Insert:
        emit InserirPedido();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Down to the next row, as in a spreadsheet; the page's "Calcular" is not meant here.
        if (currentIndex().isValid() && currentIndex().row() + 1 < model()->rowCount())
            setCurrentIndex(model()->index(currentIndex().row() + 1, currentIndex().column()));
        evento->accept();
        return;
    default:
        QTableView::keyPressEvent(evento);
    }
}

} // namespace sulvo
