// sulvo-calc irregular: reads a point file, solves one uniform-flow problem and prints the result.
#include "cli/Argumentos.h"
#include "cli/CriteriosCli.h"
#include "cli/PontosSecao.h"
#include "cli/Saida.h"
#include "cli/ScriptedPrompt.h"
#include "cli/Trocas.h"
#include "cli/Usage.h"
#include "common/GravacaoAtomica.h"
#include "common/NumberFormat.h"
#include "engine/Plausibilidade.h"
#include "engine/Subsecoes.h"
#include "engine/Validacao.h"
#include "engine/uIrregular.h"
#include "intercambio/HecRas.h"
#include "project/Regional.h"
#include "report/TabelaCurva.h"

#include <algorithm>
#include <iostream>

namespace sulvo::cli {
namespace {

// "Metodologia: 0 convencional, 1 fatias verticais em cada ponto, …", the methods' names in lower case (their
// capitals are ASCII).
std::string UsoMetodologia() {
    std::string texto = "Metodologia:";
    for (int k = 0; k < kMetodologias; ++k) {
        std::string nome = kNomesMetodologia[k];
        for (char& c : nome)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        texto += (k == 0 ? " " : ", ") + std::to_string(k) + " " + nome;
    }
    return texto;
}

// The unknowns and methods the irregular section has; any other number is a usage error.
void ConferirEnumeracoes(const TSulvoIrregular& secao) {
    if (secao.Incognita > secao.Descricao().MaximoIncognita())
        throw UsageError(std::string("Incognita da seção irregular: ") + secao.Descricao().NomeIncognitas);
    if (secao.Metodologia > secao.Descricao().Campo("Metodologia")->Maximo)
        throw UsageError(UsoMetodologia());
}

// The bank stations are optional X positions, not fields every calculation has: they are taken out of the
// arguments here and the rest filled from the section's description.
Argumentos TirarMargens(const Argumentos& args, TSulvoIrregular& secao) {
    Argumentos resto = args;
    resto.campos.clear();
    for (const auto& [nome, valor] : args.campos)
        if (nome == "MargemE")
            secao.MargemE = valor;
        else if (nome == "MargemD")
            secao.MargemD = valor;
        else
            resto.campos.emplace_back(nome, valor);
    return resto;
}

} // namespace

int CalcularIrregular(const Argumentos& args, std::string& saida) {
    if (!args.pontos)
        throw UsageError("a seção irregular precisa de --pontos ARQUIVO");
    TSulvoIrregular secao;
    const Argumentos campos = TirarMargens(args, secao);
    PreencherCampos(campos, secao);
    ConferirEnumeracoes(secao);
    const bool metodologiaDada =
        std::any_of(args.campos.begin(), args.campos.end(), [](const auto& c) { return c.first == "Metodologia"; });
    TPontosArquivo lido =
        LerArquivoPontos(*args.pontos, args.cotas ? TTipoCota::Cotas : TTipoCota::Automatico, OpcoesImportacao(args));
    TLevantamento& levantamento = lido.Levantamento;
    secao.Pontos = std::move(levantamento.Pontos);
    secao.Escavada = args.escavada;
    // The intervals the point file leaves without n take the lining's, with its band, or else the n given on the
    // command line (which the single-roughness unknown solves for instead); the user is told, with "," as the
    // engine's messages write numbers.
    const std::optional<TEscolhaCriterios> criterios = EscolherCriterios(args);
    const bool comN = std::any_of(args.campos.begin(), args.campos.end(), [](const auto& c) { return c.first == "n"; });
    std::string avisoN;
    std::size_t semN = 0;
    for (std::size_t i = 1; i < secao.Pontos.size(); ++i)
        if (secao.Pontos[i].Rug == 0) {
            if (criterios && criterios->Revestimento) {
                const TRevestimento& r = *criterios->Revestimento;
                secao.Pontos[i].Rug = r.n;
                secao.Pontos[i].DefinirFaixa(r.Faixa());
                avisoN = "do revestimento, n = " + FormatarGeral(r.n, ',');
            } else if (comN && secao.n > 0 && !secao.ComIncognita(IncognitaIrregular::Rugosidade)) {
                secao.Pontos[i].Rug = secao.n;
                avisoN = "informado, n = " + FormatarGeral(secao.n, ',');
            } else {
                continue;
            }
            ++semN;
        }
    if (semN > 0)
        avisoN = (semN + 1 == secao.Pontos.size() ? std::string("O levantamento não traz n: o n ")
                                                  : std::to_string(semN) + " intervalos do levantamento não trazem n: "
                                                                           "o n ") +
                 avisoN + ", foi usado " + (semN + 1 == secao.Pontos.size() ? "em todos os intervalos." : "neles.");
    AplicarMargens(lido, metodologiaDada, secao);
    secao.Rio = lido.Rio;
    secao.Trecho = lido.Trecho;
    secao.EstacaoRio = lido.EstacaoRio;
    secao.Restricoes = lido.Restricoes;
    if (levantamento.Convertido)
        secao.CotaReferencia = levantamento.CotaReferencia;
    // As the page does: before the calculation S is the section's total width, the right bank's X.
    secao.S = secao.Pontos.empty() ? 0 : secao.Pontos.back().X;

    ScriptedPrompt prompt(args.sim);
    secao.DefinirPrompt(prompt);
    // The window's checks first, with its messages: the discharge, depth and slope the unknown does not solve
    // must be greater than zero.
    const std::string falha = ValidarEntrada(secao, LimiteValidacao::NaoNegativo);
    if (falha.empty()) {
        secao.Calcular();
        // A surveyed section holding water has results, whatever note the solver ended with.
        if (secao.A > 0)
            for (std::string& aviso : AvisosPlausibilidade(secao, ','))
                secao.Avisos.push_back(std::move(aviso));
    }
    std::vector<std::string> mensagens = falha.empty() ? prompt.Mensagens() : std::vector<std::string>{falha};
    const bool ok = ResultadoAceito(secao, falha.empty() && secao.A > 0, mensagens);
    // A failed solve may have left its own numbers in the fields the user gave (the discharge zeroed before the
    // depth was sought): the JSON echoes what was given.
    if (!ok)
        PreencherCampos(campos, secao);

    // Drawn with the slope the page shows after the calculation (the solved one for the slope unknown).
    std::vector<TPontoCurva> curva;
    if (args.curva && ok)
        curva = secao.CurvaVazaoProfundidade(secao.I);
    // What the survey conversion did is told first, as the window tells it on import.
    if (!avisoN.empty())
        mensagens.insert(mensagens.begin(), avisoN);
    if (!levantamento.Aviso.empty())
        mensagens.insert(mensagens.begin(), levantamento.Aviso);
    mensagens.insert(mensagens.begin(), lido.Avisos.begin(), lido.Avisos.end());
    // A drawing says which line was read and in what unit: a wrong unit scales the whole section.
    if (lido.Origem.rfind("DXF", 0) == 0)
        mensagens.insert(mensagens.begin(), "Lido do " + lido.Origem + ".");
    if (const std::string nota = NotaSemMargens(secao); ok && !nota.empty())
        mensagens.push_back(nota);
    if (args.csv) {
        // The table alone; a failure leaves it empty and the engine's reason on standard error.
        if (ok)
            saida = TabelaCurva(curva, SeparadorDecimalDaExecucao(), ';');
        for (const std::string& m : ok ? std::vector<std::string>{} : mensagens)
            std::cerr << "sulvo-calc: " << m << '\n';
    } else {
        TComparacaoMetodos metodos;
        if (ok)
            metodos = CompararMetodos(secao, secao.H, secao.I);
        saida = JsonIrregular(secao, ok, mensagens, args.curva ? &curva : nullptr, ok ? &metodos : nullptr);
        if (criterios)
            AnexarVerificacao(saida, *criterios, secao, ok);
    }
    GravarTrocas(args, secao, ok, &levantamento, mensagens);
    if (args.hecras) {
        // The section as surveyed goes back into a river model: its own stations and elevations when it came with
        // them, its river, reach and station when it came from one.
        TExportacaoHecRas o;
        o.UnidadesUS = args.hecrasUS;
        if (levantamento.Convertido) {
            o.EstacaInicial = levantamento.EstacaInicial;
            o.CotaReferencia = levantamento.CotaReferencia;
        }
        if (!secao.Rio.empty())
            o.Rio = secao.Rio;
        if (!secao.Trecho.empty())
            o.Trecho = secao.Trecho;
        if (!secao.EstacaoRio.empty())
            o.Estacao = secao.EstacaoRio;
        std::string texto;
        try {
            texto = EscreverSecaoHecRas(secao.Pontos, secao.MargemE, secao.MargemD, o);
        } catch (const TErroImportacao& e) {
            throw UsageError(*args.hecras + ": " + e.what());
        }
        if (const int erro = GravarArquivoAtomicamente(*args.hecras, texto))
            throw UsageError(MensagemNaoGravou(*args.hecras, erro));
    }
    return ok ? kOk : kFalhou;
}

} // namespace sulvo::cli
