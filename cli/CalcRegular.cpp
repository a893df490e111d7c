// sulvo-calc for the four regular sections: fills a fresh engine object from FIELD=VALUE pairs, checks them,
// calculates, and prints the object's every field with the messages the engine showed.
#include "cli/Argumentos.h"
#include "cli/CriteriosCli.h"
#include "cli/Saida.h"
#include "cli/ScriptedPrompt.h"
#include "cli/Trocas.h"
#include "cli/Usage.h"
#include "engine/Validacao.h"
#include "engine/uRetangular.h"
#include "engine/uTrapezoidal.h"
#include "engine/uTriangular.h"
#include "engine/ucircular.h"
#include "project/Projeto.h"

#include <memory>
#include <optional>

namespace sulvo::cli {

namespace {

TipoCalculo TipoDaSecao(const std::string& nome) {
    if (nome == "triangular")
        return TipoCalculo::Triangular;
    if (nome == "trapezoidal")
        return TipoCalculo::Trapezoidal;
    if (nome == "retangular")
        return TipoCalculo::Retangular;
    if (nome == "circular")
        return TipoCalculo::Circular;
    throw UsageError("seção desconhecida: " + nome +
                     " (use triangular, trapezoidal, retangular, circular ou irregular)");
}

std::string FalhaDeEntrada(const TSulvo& secao) {
    // The window's checks, with its messages: a discharge, depth, slope, roughness or dimension that is not greater
    // than zero is an input error, not a channel. A length left out only means no earthwork. An unknown the section
    // does not have is the engine's to refuse.
    return secao.Incognita <= secao.Descricao().MaximoIncognita() ? ValidarEntrada(secao, LimiteValidacao::NaoNegativo)
                                                                  : std::string();
}

} // namespace

bool CalcularComChecagem(TCalculo& calculo, ScriptedPrompt& prompt, std::string& saida) {
    if (const std::string falha = FalhaDeEntrada(calculo.Secao()); !falha.empty()) {
        saida = JsonSecao(calculo.Secao(), false, {falha});
        return false;
    }
    const bool calculou = Resolver(calculo, prompt);
    std::vector<std::string> mensagens = prompt.Mensagens();
    const bool ok = ResultadoAceito(calculo.Secao(), calculou, mensagens);
    saida = JsonSecao(calculo.Secao(), ok, mensagens);
    return ok;
}

int CalcularRegular(const Argumentos& args, std::string& saida) {
    if (args.camada || args.estacaoRio || args.unidadesUS || args.unidadeDesenho || args.folha)
        throw UsageError("--camada, --entidade, --folha, --secao e --unidades valem só com --pontos");
    if (args.pontos || args.curva || args.hecras)
        throw UsageError("--pontos, --curva e --hecras valem só para a seção irregular");

    TCalculo calculo(TipoDaSecao(args.secao), args.secao);
    TSulvo* secao = &calculo.Secao();
    // nMin= and nMax= give the table's band of the n given: they are not fields of the section.
    Argumentos campos = args;
    std::optional<double> nMin, nMax;
    std::erase_if(campos.campos, [&](const auto& campo) {
        if (campo.first != "nMin" && campo.first != "nMax")
            return false;
        (campo.first == "nMin" ? nMin : nMax) = campo.second;
        return true;
    });
    if (nMin.has_value() != nMax.has_value())
        throw UsageError("nMin e nMax vão juntos");
    const std::optional<TEscolhaCriterios> criterios = EscolherCriterios(args);
    // The lining gives n and its band; an n given beside it wins, while the lining still gives the velocity limits.
    if (criterios && criterios->Revestimento) {
        const TRevestimento& r = *criterios->Revestimento;
        secao->n = r.n;
        secao->FaixaN = r.Faixa();
    }
    PreencherCampos(campos, *secao);
    if (nMin)
        secao->FaixaN = {secao->n, *nMin, *nMax};
    ScriptedPrompt prompt(args.sim);
    const bool ok = CalcularComChecagem(calculo, prompt, saida);
    // The calculation holds a new section now.
    secao = &calculo.Secao();
    if (criterios)
        AnexarVerificacao(saida, *criterios, *secao, ok);
    GravarTrocas(args, *secao, ok, nullptr, prompt.Mensagens());
    return ok ? kOk : kFalhou;
}

} // namespace sulvo::cli
