// The main window's exports to other programs: the calculated section as a DXF drawing and its tables as an
// .xlsx workbook, for the calculation on the page shown.
#include "engine/Avisos.h"
#include "engine/Descricao.h"
#include "engine/Subdivisao.h"
#include "intercambio/DesenhoSecao.h"
#include "intercambio/Planilha.h"
#include "intercambio/TabelasCalculo.h"
#include "project/DialogService.h"
#include "project/IniFile.h"
#include "ui/principal/Principal.h"

#include "common/GravacaoAtomica.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>

#include <fstream>

namespace sulvo {

namespace {
// The drawing settings in "Sulvo.ini": a section older copies ignore and keep.
constexpr const char* kSecaoDesenho = "DESENHO";
constexpr const char* kChavePontoDecimal = "PontoDecimal";
} // namespace

void TFPrincipal::CriarMenuTrocas() {
    auto* dxf = new QAction(QStringLiteral("Exportar &DXF…"), this);
    dxf->setObjectName(QStringLiteral("ExportarDxf1"));
    dxf->setStatusTip(QStringLiteral("Grava a seção calculada como desenho DXF, em metros"));
    auto* planilha = new QAction(QStringLiteral("Exportar p&lanilha…"), this);
    planilha->setObjectName(QStringLiteral("ExportarPlanilha1"));
    planilha->setStatusTip(QStringLiteral("Grava os resultados, os métodos, as verificações e a curva em .xlsx"));
    // Brazilian drawings write "b = 2,00 m"; an office whose drawings use the point says so once, in "Sulvo.ini".
    auto* ponto = new QAction(QStringLiteral("Ponto decimal nos desenhos DXF"), this);
    ponto->setObjectName(QStringLiteral("PontoDecimalDxf1"));
    ponto->setStatusTip(QStringLiteral(
        "Escreve as cotas dos desenhos DXF com ponto decimal em vez da vírgula dos desenhos brasileiros"));
    ponto->setCheckable(true);
    try {
        TIniFile ini(ArquivoConfiguracao().string(), SeparadorDecimalRegional());
        ponto->setChecked(ini.ReadString(kSecaoDesenho, kChavePontoDecimal, "0") == "1");
    } catch (const std::exception&) {
        // An unreadable settings file leaves the comma.
    }
    Projeto1->insertAction(ConfigurarImpressora1, dxf);
    Projeto1->insertAction(ConfigurarImpressora1, ponto);
    Projeto1->insertAction(ConfigurarImpressora1, planilha);
    Projeto1->insertSeparator(ConfigurarImpressora1);
    connect(dxf, &QAction::triggered, this, &TFPrincipal::ExportarDxfClick);
    connect(planilha, &QAction::triggered, this, &TFPrincipal::ExportarPlanilhaClick);
    connect(ponto, &QAction::toggled, this, [this](bool marcado) {
        try {
            TIniFile ini(ArquivoConfiguracao().string(), SeparadorDecimalRegional());
            ini.WriteString(kSecaoDesenho, kChavePontoDecimal, marcado ? "1" : "0");
            ini.UpdateFile();
        } catch (const std::exception& e) {
            dialogos_.Erro(e.what());
        }
    });
}

// The current calculation's section, when it holds the results of its inputs; otherwise says why and gives nothing.
const TSulvo* TFPrincipal::CalculoExportavel() {
    ConfirmarEdicao();
    const TCalculo* c = Projeto.Atual();
    if (!c || !c->Calculado || !(c->Secao().A > 0)) {
        dialogos_.Mensagem("Calcule uma seção antes de exportar.");
        return nullptr;
    }
    return &c->Secao();
}

namespace {

std::string Identificacao(const TIDProjeto& id) {
    std::string t;
    for (const std::string* campo : {&id.Nome, &id.Empresa, &id.Local, &id.Estado, &id.Tecnico, &id.Data})
        if (!campo->empty())
            t += (t.empty() ? "" : " — ") + *campo;
    return t;
}

// Where to write an export: the save dialog, starting where the project's dialogs start.
std::optional<std::string> Destino(IDialogService& dialogos, const std::string& pasta, const char* titulo,
                                   const char* filtro, const char* extensao) {
    OpcoesArquivo opcoes;
    opcoes.pasta = pasta;
    opcoes.titulo = titulo;
    opcoes.filtro = filtro;
    opcoes.extensaoPadrao = extensao;
    return dialogos.SalvarArquivo(opcoes);
}

} // namespace

void TFPrincipal::ExportarDxfClick() {
    const TSulvo* s = CalculoExportavel();
    if (!s)
        return;
    const auto caminho =
        Destino(dialogos_, GerenteSys1.PastaInicialDialogo(), "Exportar DXF", "Desenhos DXF (*.dxf)", "dxf");
    if (!caminho)
        return;
    TIdentDesenho ident;
    ident.Projeto = Identificacao(IDProjeto);
    ident.Calculo = Projeto.Atual()->Nome;
    const auto* ponto = findChild<QAction*>(QStringLiteral("PontoDecimalDxf1"));
    ident.Separador = ponto && ponto->isChecked() ? '.' : ',';
    // Through the one atomic writer, as every file the program writes.
    if (const int erro = GravarArquivoAtomicamente(*caminho, EscreverDxf(DesenhoDaSecao(*s, ident))))
        dialogos_.Mensagem(MensagemNaoGravou(*caminho, erro));
}

void TFPrincipal::ExportarPlanilhaClick() {
    const TSulvo* s = CalculoExportavel();
    if (!s)
        return;
    const auto caminho = Destino(dialogos_, GerenteSys1.PastaInicialDialogo(), "Exportar planilha",
                                 "Pastas de trabalho do Excel (*.xlsx)", "xlsx");
    if (!caminho)
        return;
    const char separador = SeparadorDecimalRegional();
    std::vector<std::string> verificacoes;
    if (const std::string froude = AvisoFroude(s->NF, separador); !froude.empty())
        verificacoes.push_back(froude);
    // The curve and the methods side by side are the calculation's own, as "Calcular" left them.
    const TCalculo& c = *Projeto.Atual();
    const bool irregular = c.Irregular() != nullptr;
    if (irregular)
        verificacoes.insert(verificacoes.end(), s->Avisos.begin(), s->Avisos.end());
    try {
        GravarXlsx(*caminho, TabelasDoCalculo(*s, irregular ? &c.Metodos : nullptr, irregular ? &c.Curva : nullptr,
                                              verificacoes));
    } catch (const std::exception& e) {
        dialogos_.Mensagem(std::string(e.what()) + ".");
    }
}

} // namespace sulvo
