#include "ui/dimensionar/FDimensionar.h"
#include "controls/TextoQt.h"

#include "ui/dimensionar/FDiametros.h"

#include "common/NumberFormat.h"
#include "controls/CaberNaTela.h"
#include "controls/EditNumero.h"
#include "engine/Descricao.h"
#include "engine/uSulvo.h"
#include "engine/ucircular.h"
#include "project/DialogService.h"
#include "project/Projeto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sulvo {
namespace {

const QColor kFundoReprovado(0xF8, 0xD0, 0xD0);
const QColor kTextoReprovado(0x99, 0x00, 0x00);
const QColor kFundoAprovado(0xD8, 0xF0, 0xD8);

char Separador() {
    return TEditNumero::SeparadorDecimal().toLatin1();
}

// A figure of the table: fixed decimals with the regional separator; empty where the family has no such figure.
QString Numero(double valor, int decimais) {
    return Q(FormatarFixo(valor, decimais, Separador()));
}

TEditNumero* Campo(const char* nome, int decimais, const char* dica) {
    auto* campo = new TEditNumero;
    campo->setObjectName(Q(nome));
    campo->SetDecimais(decimais);
    campo->SetNegativo(false);
    campo->setStatusTip(Q(dica));
    campo->setToolTip(Q(dica));
    return campo;
}

// Zero in an optional field means "free".
TLimites Limite(TEditNumero* campo, bool fixo) {
    const double v = campo->Valor();
    if (!(v > 0))
        return {};
    return fixo ? TLimites::Fixo(v) : TLimites{0, v};
}

} // namespace

TFDimensionar::TFDimensionar(IDialogService& dialogos, std::string pasta, QWidget* parent)
    : QDialog(parent), dialogos_(dialogos), pasta_(std::move(pasta)) {
    setObjectName(QStringLiteral("FDimensionar"));
    setWindowTitle(QStringLiteral("Dimensionar"));

    CbSecao = new QComboBox;
    CbSecao->setObjectName(QStringLiteral("CbSecao"));
    CbSecao->addItems({QStringLiteral("Triangular"), QStringLiteral("Trapezoidal"), QStringLiteral("Retangular"),
                       QStringLiteral("Circular")});
    CbSecao->setCurrentIndex(static_cast<int>(TFormaSecao::Trapezoidal));
    EdQ = Campo("EdQ", 3, "Vazão de projeto, m³/s");
    EdI = Campo("EdI", 4, "Declividade do fundo, m/m");
    CbConjunto = new QComboBox;
    CbConjunto->setObjectName(QStringLiteral("CbConjunto"));
    CbConjunto->setStatusTip(QStringLiteral("Conjunto de critérios de projeto que a seção deve atender"));
    CbRevestimento = new QComboBox;
    CbRevestimento->setObjectName(QStringLiteral("CbRevestimento"));
    CbRevestimento->setStatusTip(QStringLiteral("Revestimento: dá o n e os limites de velocidade"));
    Edn = Campo("Edn", 4, "Coeficiente de rugosidade de Manning; o do revestimento quando escolhido");
    CbObjetivo = new QComboBox;
    CbObjetivo->setObjectName(QStringLiteral("CbObjetivo"));
    for (auto o : {TObjetivo::Area, TObjetivo::Perimetro, TObjetivo::Custo, TObjetivo::Hidraulica})
        CbObjetivo->addItem(Q(NomeObjetivo(o)), static_cast<int>(o));
    Edz = Campo("Edz", 2, "Talude (horizontal por vertical); vazio: o melhor dos usuais");
    Edb = Campo("Edb", 2, "Largura de base, m; vazia: livre");
    EdRazao = Campo("EdRazao", 2, "Razão entre a base e a profundidade, b/y; vazia: livre");
    EdLargura = Campo("EdLargura", 2, "Largura máxima no topo, m (o espaço disponível); vazia: livre");
    EdProfundidade = Campo("EdProfundidade", 2, "Profundidade máxima do canal, m; vazia: livre");
    EdPasso = Campo(
        "EdPasso", 2,
        "Passo de construção, m: base e profundidade arredondadas para cima; vazio: 0,05 m, ou 0,01 m numa valeta "
        "pequena");
    // Empty: 0,05 m, or 0,01 m when the channel comes out a small ditch.
    EdPasso->setPlaceholderText(QStringLiteral("0,05 (0,01 em valetas)"));
    EdCustoEscavacao = Campo("EdCustoEscavacao", 2, "Custo unitário da escavação, por m³");
    EdCustoEscavacao->SetValor(1);
    EdCustoRevestimento = Campo("EdCustoRevestimento", 2, "Custo unitário do revestimento, por m²");
    // The ranges searched: empty ends are the usual side slopes and the practical b/y, which the fields widen.
    EdZMin = Campo("EdZMin", 2, "Menor talude pesquisado; vazio: 0,50");
    EdZMin->setPlaceholderText(QStringLiteral("0,50"));
    EdZMax = Campo("EdZMax", 2, "Maior talude pesquisado; vazio: 3,00");
    EdZMax->setPlaceholderText(QStringLiteral("3,00"));
    EdRazaoMin = Campo("EdRazaoMin", 3, "Menor b/y pesquisado; vazio: 0,5 com os limites práticos");
    EdRazaoMax = Campo("EdRazaoMax", 3, "Maior b/y pesquisado; vazio: 10 com os limites práticos");
    CkPraticos = new QCheckBox(QStringLiteral("Limites práticos de b/y (0,5 a 10)"));
    CkPraticos->setObjectName(QStringLiteral("CkPraticos"));
    CkPraticos->setChecked(true);
    CkPraticos->setStatusTip(
        QStringLiteral("Sem eles, b/y livre de 0,001 a 10 000: fendas estreitas e lâminas largas entram na busca"));
    CkSupercritico = new QCheckBox(QStringLiteral("Admitir supercrítico em revestimento erodível"));
    CkSupercritico->setObjectName(QStringLiteral("CkSupercritico"));
    CkSupercritico->setStatusTip(
        QStringLiteral("Terra, argila, areia, silte e grama ficam em regime subcrítico (Froude abaixo de 1) sem isto"));
    auto ajustarPlaceholders = [this] {
        EdRazaoMin->setPlaceholderText(CkPraticos->isChecked() ? QStringLiteral("0,5") : QStringLiteral("0,001"));
        EdRazaoMax->setPlaceholderText(CkPraticos->isChecked() ? QStringLiteral("10") : QStringLiteral("10000"));
    };
    ajustarPlaceholders();
    connect(CkPraticos, &QCheckBox::toggled, this, ajustarPlaceholders);

    auto* dados = new QGroupBox(QStringLiteral("Dados"));
    auto* formulario = new QGridLayout(dados);
    auto linha = [&](int l, int c, const char* rotulo, QWidget* campo) {
        auto* r = new QLabel(Q(rotulo));
        r->setBuddy(campo);
        formulario->addWidget(r, l, 2 * c);
        formulario->addWidget(campo, l, 2 * c + 1);
    };
    linha(0, 0, "&Seção", CbSecao);
    linha(1, 0, "&Q (m³/s)", EdQ);
    linha(2, 0, "&I (m/m)", EdI);
    linha(3, 0, "&n", Edn);
    linha(0, 1, "C&ritérios", CbConjunto);
    linha(1, 1, "Re&vestimento", CbRevestimento);
    linha(2, 1, "&Objetivo", CbObjetivo);
    linha(3, 1, "&Passo (m)", EdPasso);
    linha(0, 2, "&z", Edz);
    linha(1, 2, "&b (m)", Edb);
    linha(2, 2, "&Largura máx. (m)", EdLargura);
    linha(3, 2, "Pro&fundidade máx. (m)", EdProfundidade);
    linha(4, 0, "Custo escavação (/m³)", EdCustoEscavacao);
    linha(4, 1, "Custo revestimento (/m²)", EdCustoRevestimento);
    linha(4, 2, "b/&y", EdRazao);
    linha(5, 0, "z mín.", EdZMin);
    linha(5, 1, "z máx.", EdZMax);
    linha(6, 0, "b/y mín.", EdRazaoMin);
    linha(6, 1, "b/y máx.", EdRazaoMax);
    formulario->addWidget(CkPraticos, 5, 4, 1, 2);
    formulario->addWidget(CkSupercritico, 6, 4, 1, 2);

    BtDimensionar = new QPushButton(QStringLiteral("&Dimensionar"));
    BtDimensionar->setObjectName(QStringLiteral("BtDimensionar"));
    BtDimensionar->setStatusTip(QStringLiteral("Procura as seções que conduzem a vazão e atendem aos critérios"));
    // Enter in a field sizes: the button is the dialog's default.
    BtDimensionar->setDefault(true);
    BtDiametros = new QPushButton(QStringLiteral("Diâ&metros..."));
    BtDiametros->setObjectName(QStringLiteral("BtDiametros"));
    BtDiametros->setAutoDefault(false);
    BtDiametros->setStatusTip(QStringLiteral("Edita a lista de diâmetros comerciais de tubos"));
    auto* acoes = new QHBoxLayout;
    acoes->addWidget(BtDiametros);
    acoes->addWidget(BtDimensionar, 1);
    formulario->addLayout(acoes, 7, 4, 1, 2);

    Grade = new QTableWidget(0, kColunas);
    Grade->setObjectName(QStringLiteral("GradeCandidatos"));
    Grade->setHorizontalHeaderLabels({QStringLiteral("Situação"), QStringLiteral("b (m)"), QStringLiteral("z"),
                                      QStringLiteral("D (mm)"), QStringLiteral("y (m)"), QStringLiteral("f (m)"),
                                      QStringLiteral("Prof. (m)"), QStringLiteral("Topo (m)"),
                                      QStringLiteral("V (m/s)"), QStringLiteral("Froude"), QStringLiteral("Área (m²)"),
                                      QStringLiteral("Revest. (m²/m)"), QStringLiteral("Escav. (m³/m)"),
                                      QStringLiteral("Custo (/m)"), QStringLiteral("Critérios não atendidos")});
    Grade->verticalHeader()->hide();
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->horizontalHeader()->setStretchLastSection(true);
    Grade->setStatusTip(QStringLiteral("Candidatos: os que atendem, o melhor primeiro, e os vizinhos reprovados"));

    LbFaixas = new QLabel;
    LbFaixas->setObjectName(QStringLiteral("LbFaixas"));
    LbFaixas->setWordWrap(true);
    BtRelaxar = new QPushButton(QStringLiteral("&Relaxar limites"));
    BtRelaxar->setObjectName(QStringLiteral("BtRelaxar"));
    BtRelaxar->setAutoDefault(false);
    BtRelaxar->setEnabled(false);
    BtRelaxar->setStatusTip(QStringLiteral("Dimensiona de novo sem os limites práticos que impedem toda seção"));

    LbResumo = new QLabel;
    LbResumo->setObjectName(QStringLiteral("LbResumo"));
    LbResumo->setWordWrap(true);
    LbResumo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for a diagnosis and the sections that pass outside the practical bounds.
    LbResumo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LbResumo->setMinimumHeight(LbResumo->fontMetrics().lineSpacing() * 6);

    BtCriar = new QPushButton(QStringLiteral("&Criar cálculo"));
    BtCriar->setObjectName(QStringLiteral("BtCriar"));
    BtCriar->setAutoDefault(false);
    BtCriar->setEnabled(false);
    BtCriar->setStatusTip(QStringLiteral("Acrescenta ao projeto um cálculo com o candidato escolhido"));
    BtCancelar = new QPushButton(QStringLiteral("Cancelar"));
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtCancelar->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtRelaxar);
    botoes->addStretch();
    botoes->addWidget(BtCriar);
    botoes->addWidget(BtCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dados);
    layout->addWidget(LbFaixas);
    layout->addWidget(Grade, 1);
    layout->addWidget(LbResumo);
    layout->addLayout(botoes);
    resize(1180, 640);
    CaberNaTela(*this);

    diametros_ = DiametrosDaPasta(pasta_);
    CarregarConjuntos();
    FormaMudou();

    connect(CbSecao, &QComboBox::currentIndexChanged, this, [this] { FormaMudou(); });
    connect(CbConjunto, &QComboBox::currentIndexChanged, this, [this] { ConjuntoMudou(); });
    connect(CbRevestimento, &QComboBox::currentIndexChanged, this, [this] { RevestimentoMudou(); });
    connect(CbObjetivo, &QComboBox::currentIndexChanged, this, [this] { FormaMudou(); });
    connect(BtDimensionar, &QPushButton::clicked, this, [this] { Dimensionar(); });
    connect(BtDiametros, &QPushButton::clicked, this, [this] { EditarDiametros(); });
    connect(BtRelaxar, &QPushButton::clicked, this, [this] { Relaxar(); });
    connect(Grade, &QTableWidget::itemSelectionChanged, this, [this] { SelecaoMudou(); });
    connect(Grade, &QTableWidget::cellDoubleClicked, this, [this] {
        if (BtCriar->isEnabled())
            accept();
    });
    connect(BtCriar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFDimensionar::~TFDimensionar() = default;

void TFDimensionar::CarregarConjuntos() {
    conjuntos_.clear();
    CbConjunto->clear();
    CbConjunto->addItem(QStringLiteral("(nenhum)"));
    for (TConjuntoEmArquivo& c : ListarConjuntos(pasta_)) {
        CbConjunto->addItem(Q(c.Conjunto.Nome));
        conjuntos_.push_back(std::move(c.Conjunto));
    }
    ConjuntoMudou();
}

void TFDimensionar::ConjuntoMudou() {
    const int i = CbConjunto->currentIndex() - 1;
    QSignalBlocker bloqueio(CbRevestimento);
    CbRevestimento->clear();
    CbRevestimento->addItem(QStringLiteral("(n digitado)"));
    if (i >= 0 && i < static_cast<int>(conjuntos_.size()))
        for (const TRevestimento& r : conjuntos_[static_cast<std::size_t>(i)].Revestimentos)
            CbRevestimento->addItem(Q(r.Nome));
    RevestimentoMudou();
}

void TFDimensionar::RevestimentoMudou() {
    const int c = CbConjunto->currentIndex() - 1, r = CbRevestimento->currentIndex() - 1;
    if (c >= 0 && r >= 0 && c < static_cast<int>(conjuntos_.size())) {
        const auto& revestimentos = conjuntos_[static_cast<std::size_t>(c)].Revestimentos;
        if (r < static_cast<int>(revestimentos.size()))
            Edn->SetValor(revestimentos[static_cast<std::size_t>(r)].n);
    }
}

void TFDimensionar::FormaMudou() {
    const auto forma = static_cast<TFormaSecao>(CbSecao->currentIndex());
    const bool circular = forma == TFormaSecao::Circular;
    Edz->setEnabled(forma == TFormaSecao::Triangular || forma == TFormaSecao::Trapezoidal);
    Edb->setEnabled(forma == TFormaSecao::Trapezoidal || forma == TFormaSecao::Retangular);
    EdRazao->setEnabled(forma == TFormaSecao::Trapezoidal || forma == TFormaSecao::Retangular);
    EdZMin->setEnabled(Edz->isEnabled());
    EdZMax->setEnabled(Edz->isEnabled());
    EdRazaoMin->setEnabled(EdRazao->isEnabled());
    EdRazaoMax->setEnabled(EdRazao->isEnabled());
    CkPraticos->setEnabled(EdRazao->isEnabled());
    CkSupercritico->setEnabled(!circular);
    BtDiametros->setEnabled(circular);
    EdPasso->setEnabled(!circular);
    const bool custo = !circular && CbObjetivo->currentData().toInt() == static_cast<int>(TObjetivo::Custo);
    CbObjetivo->setEnabled(!circular);
    EdCustoEscavacao->setEnabled(custo);
    EdCustoRevestimento->setEnabled(custo);
}

void TFDimensionar::Preencher(const TCalculo& calculo) {
    if (!Regular(calculo.Tipo()))
        return;
    const TSulvo& s = calculo.Secao();
    CbSecao->setCurrentIndex(static_cast<int>(calculo.Tipo()));
    // A field the calculation leaves at zero stays empty: free, or still to be typed.
    auto valor = [](TEditNumero* campo, double v) {
        if (v > 0)
            campo->SetValor(v);
    };
    valor(EdQ, s.Q);
    valor(EdI, s.I);
    // A rectangle keeps the z of a former type in its file; its walls are vertical.
    if (const TCampoSecao* z = s.Descricao().Campo("z"); z && calculo.Tipo() != TipoCalculo::Retangular)
        valor(Edz, z->ValorReal(s));
    if (calculo.Regras.Conjunto) {
        const int i = CbConjunto->findText(Q(calculo.Regras.Conjunto->Nome));
        if (i >= 0)
            CbConjunto->setCurrentIndex(i);
        const int r = CbRevestimento->findText(Q(calculo.Regras.Revestimento));
        if (r >= 0)
            CbRevestimento->setCurrentIndex(r);
    }
    valor(Edn, s.n);
}

void TFDimensionar::Dimensionar() {
    if (AvisarCampoRecusado(this, dialogos_))
        return;
    TPedidoDimensionamento p;
    p.Forma = static_cast<TFormaSecao>(CbSecao->currentIndex());
    p.Q = EdQ->Valor();
    p.I = EdI->Valor();
    p.n = Edn->Valor();
    const int c = CbConjunto->currentIndex() - 1;
    if (c >= 0 && c < static_cast<int>(conjuntos_.size())) {
        p.Conjunto = conjuntos_[static_cast<std::size_t>(c)];
        if (CbRevestimento->currentIndex() > 0)
            p.Revestimento = CbRevestimento->currentText().toStdString();
    }
    p.Objetivo = static_cast<TObjetivo>(CbObjetivo->currentData().toInt());
    if (Edz->isEnabled()) {
        p.z = Limite(Edz, true);
        if (!p.z.Fixo())
            p.z = {std::max(0.0, EdZMin->Valor()), std::max(0.0, EdZMax->Valor())};
    }
    if (Edb->isEnabled())
        p.b = Limite(Edb, true);
    if (EdRazao->isEnabled()) {
        p.RazaoBY = Limite(EdRazao, true);
        if (!p.RazaoBY.Fixo())
            p.RazaoBY = {std::max(0.0, EdRazaoMin->Valor()), std::max(0.0, EdRazaoMax->Valor())};
    }
    p.LimitesPraticos = CkPraticos->isChecked();
    p.PermitirSupercritico = CkSupercritico->isChecked();
    p.Largura = Limite(EdLargura, false);
    p.Profundidade = Limite(EdProfundidade, false);
    // An empty step is the automatic one (0,05 m, or 0,01 m for a small ditch).
    if (EdPasso->Valor() > 0)
        p.Passo = EdPasso->Valor();
    p.CustoEscavacao = EdCustoEscavacao->Valor();
    p.CustoRevestimento = EdCustoRevestimento->Valor();
    p.Diametros = diametros_;
    TDimensionamento d = sulvo::Dimensionar(p);
    if (!d.Valido) {
        dialogos_.Erro(d.Erro);
        return;
    }
    pedido_ = std::move(p);
    resultado_ = std::move(d);
    PreencherTabela();
}

void TFDimensionar::PreencherTabela() {
    const bool circular = pedido_.Forma == TFormaSecao::Circular;
    Grade->setRowCount(0);
    Grade->setRowCount(static_cast<int>(resultado_.Candidatos.size()));
    for (int coluna : {kBase, kTalude, kBordaLivre, kProfundidade, kLargura, kRevestida, kEscavacao, kCusto})
        Grade->setColumnHidden(coluna, circular);
    Grade->setColumnHidden(kDiametro, !circular);
    Grade->setColumnHidden(kCusto, pedido_.Objetivo != TObjetivo::Custo || circular);
    for (int i = 0; i < Grade->rowCount(); ++i) {
        const TCandidato& k = resultado_.Candidatos[static_cast<std::size_t>(i)];
        const bool temSecao = k.Motivo.empty();
        QStringList falhas;
        if (!k.Motivo.empty())
            falhas << Q(k.Motivo);
        for (const std::string& f : k.Falhas)
            falhas << Q(f);
        const QString situacao =
            k.Atende ? (i == resultado_.Escolhido ? QStringLiteral("Atende (melhor)") : QStringLiteral("Atende"))
                     : QString::fromUtf8("NÃO ATENDE");
        const QString textos[kColunas] = {situacao,
                                          Numero(k.b, 2),
                                          Numero(k.z, 2),
                                          Numero(k.D * 1000, 0),
                                          temSecao ? Numero(k.y, 3) : QString(),
                                          Numero(k.f, 3),
                                          Numero(k.Profundidade, 2),
                                          Numero(k.Largura, 2),
                                          temSecao ? Numero(k.V, 3) : QString(),
                                          temSecao ? Numero(k.Fr, 2) : QString(),
                                          temSecao ? Numero(k.A, 3) : QString(),
                                          Numero(k.Revestida, 2),
                                          Numero(k.Escavacao, 2),
                                          Numero(k.Custo, 2),
                                          falhas.join(QStringLiteral("; "))};
        for (int coluna = 0; coluna < kColunas; ++coluna) {
            auto* item = new QTableWidgetItem(textos[coluna]);
            item->setBackground(k.Atende ? kFundoAprovado : kFundoReprovado);
            if (!k.Atende && (coluna == kAtende || coluna == kFalhas))
                item->setForeground(kTextoReprovado);
            if (coluna == kFalhas)
                item->setToolTip(textos[coluna]);
            if (coluna != kAtende && coluna != kFalhas)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (coluna == kAtende && (!k.Atende || i == resultado_.Escolhido)) {
                QFont negrito = item->font();
                negrito.setBold(true);
                item->setFont(negrito);
            }
            Grade->setItem(i, coluna, item);
        }
    }
    Grade->resizeColumnsToContents();
    QString resumo;
    const QString objetivo = circular ? QStringLiteral("menor diâmetro da lista") : Q(NomeObjetivo(pedido_.Objetivo));
    if (resultado_.Melhor()) {
        resumo = QStringLiteral("Critério de escolha: %1. n = %2")
                     .arg(objetivo, Q(FormatarGeral(resultado_.n, Separador(), 4)));
        if (!circular)
            resumo += QStringLiteral("; passo de construção %1 m").arg(Numero(resultado_.Passo, 2));
        resumo += QStringLiteral(". Escolha um candidato e \"Criar cálculo\".");
    } else {
        QStringList linhas;
        linhas << QStringLiteral("Nenhuma seção atende.");
        for (const std::string& t : resultado_.Diagnostico)
            linhas << Q(t);
        resumo = linhas.join(QLatin1Char(' '));
        // What would pass with a practical bound relaxed, one line each.
        for (const TAlternativa& a : resultado_.ForaDosLimites) {
            const TCandidato& k = a.Candidato;
            QStringList secao;
            if (pedido_.Forma != TFormaSecao::Triangular)
                secao << QStringLiteral("b = %1 m").arg(Numero(k.b, 2));
            if (pedido_.Forma != TFormaSecao::Retangular)
                secao << QStringLiteral("z = %1").arg(Numero(k.z, 2));
            resumo += QStringLiteral("\nCom %1: %2, y = %3 m, V = %4 m/s, Froude %5.")
                          .arg(Q(a.Limite), secao.join(QStringLiteral(", ")), Numero(k.y, 3), Numero(k.V, 2),
                               Numero(k.Fr, 2));
        }
    }
    LbResumo->setText(resumo);
    BtRelaxar->setEnabled(!resultado_.ForaDosLimites.empty());
    // The ranges the search covered, so that an answer is read with its bounds.
    QStringList faixas;
    if (!circular) {
        if (resultado_.FaixaZ.Min > 0 || resultado_.FaixaZ.Max > 0)
            faixas << (resultado_.FaixaZ.Fixo()
                           ? QStringLiteral("z = %1").arg(Numero(resultado_.FaixaZ.Min, 2))
                           : QStringLiteral("z de %1 a %2 em quartos, com o ideal%3")
                                 .arg(Numero(resultado_.FaixaZ.Min, 2), Numero(resultado_.FaixaZ.Max, 2),
                                      resultado_.PraticaTalude ? QStringLiteral(" (usuais)") : QString()));
        if (resultado_.FaixaRazao.Min > 0 || resultado_.FaixaRazao.Max > 0)
            faixas << QStringLiteral("b/y de %1 a %2%3")
                          .arg(Q(FormatarGeral(resultado_.FaixaRazao.Min, Separador(), 4)),
                               Q(FormatarGeral(resultado_.FaixaRazao.Max, Separador(), 6)),
                               resultado_.PraticaRazao ? QStringLiteral(" (limite prático)") : QString());
        faixas << (resultado_.Subcritico ? QStringLiteral("regime subcrítico (revestimento erodível)")
                                         : QStringLiteral("qualquer regime"));
    }
    LbFaixas->setText(faixas.isEmpty() ? QString()
                                       : QStringLiteral("Faixas pesquisadas: ") + faixas.join(QStringLiteral("; ")) +
                                             QLatin1Char('.'));
    if (resultado_.Escolhido >= 0)
        Grade->selectRow(resultado_.Escolhido);
    else
        Grade->clearSelection();
    SelecaoMudou();
}

void TFDimensionar::EditarDiametros() {
    TFDiametros janela(dialogos_, pasta_, this);
    if (dialogos_.ExibirModal(janela) == QDialog::Accepted)
        diametros_ = janela.Diametros();
}

void TFDimensionar::Relaxar() {
    if (resultado_.ForaDosLimites.empty())
        return;
    // The first relaxation that lets a section through: the fields say it, and the sizing runs again.
    const TAlternativa& a = resultado_.ForaDosLimites.front();
    if (a.RazaoLivre)
        CkPraticos->setChecked(false);
    if (a.Supercritico)
        CkSupercritico->setChecked(true);
    if (!a.Talude.Vazio()) {
        EdZMin->SetValor(a.Talude.Min);
        EdZMax->SetValor(a.Talude.Max);
    }
    Dimensionar();
}

void TFDimensionar::SelecaoMudou() {
    BtCriar->setEnabled(Selecionado().has_value());
}

std::optional<TCandidato> TFDimensionar::Selecionado() const {
    const QList<QTableWidgetSelectionRange> faixas = Grade->selectedRanges();
    if (faixas.isEmpty())
        return std::nullopt;
    const int linha = faixas.front().topRow();
    if (linha < 0 || linha >= static_cast<int>(resultado_.Candidatos.size()))
        return std::nullopt;
    const TCandidato& k = resultado_.Candidatos[static_cast<std::size_t>(linha)];
    if (!k.Motivo.empty())
        return std::nullopt;
    return k;
}

std::uint64_t TFDimensionar::CriarCalculo(TProjeto& projeto, int posicao) const {
    const std::optional<TCandidato> k = Selecionado();
    if (!k || result() != QDialog::Accepted)
        return 0;
    const std::unique_ptr<TSulvo> calculada = SecaoDoCandidato(pedido_.Forma, *k, pedido_.Q, pedido_.I, resultado_.n);
    if (!calculada)
        return 0;
    const auto tipo = static_cast<TipoCalculo>(pedido_.Forma);
    // The chosen section as a calculation of its own, computed and checked, added as one step of the history.
    TCalculo c(tipo, projeto.NomeNovo(tipo));
    TSulvo& s = c.Secao();
    if (const TCalculo* atual = projeto.Atual())
        s.DefinirPrompt(atual->Secao().Prompt());
    s.Q = pedido_.Q, s.I = pedido_.I, s.n = resultado_.n;
    s.Incognita = static_cast<std::uint8_t>(IncognitaComum::Profundidade);
    // The dimensions the sizing settled, by the keys the section's description gives them.
    for (const char* chave : {"b", "z", "f", "Comp", "D"})
        if (const TCampoSecao* campo = s.Descricao().Campo(chave))
            campo->ValorReal(s) = campo->ValorReal(*calculada);
    if (pedido_.Conjunto) {
        c.Regras.Conjunto = *pedido_.Conjunto;
        c.Regras.Revestimento = pedido_.Revestimento;
        if (const TRevestimento* r = pedido_.Conjunto->Revestimento(pedido_.Revestimento); r && r->n == resultado_.n)
            s.FaixaN = r->Faixa();
    }
    Resolver(c, s.Prompt());
    const std::uint64_t id = projeto.Adicionar(std::move(c), posicao, "Dimensionar");
    return id;
}

} // namespace sulvo
