#include "cli/Trocas.h"

#include "cli/Usage.h"
#include "common/GravacaoAtomica.h"
#include "engine/Avisos.h"
#include "engine/Descricao.h"
#include "engine/Subdivisao.h"
#include "engine/uIrregular.h"
#include "intercambio/DesenhoSecao.h"
#include "intercambio/TabelasCalculo.h"
#include "project/Regional.h"

#include <fstream>

namespace sulvo::cli {

TOpcoesImportacao OpcoesImportacao(const Argumentos& args) {
    TOpcoesImportacao o;
    o.Camada = args.camada;
    o.Secao = args.estacaoRio;
    o.UnidadesUS = args.unidadesUS;
    o.UnidadeDesenho = args.unidadeDesenho;
    o.Entidade = args.entidade;
    o.Folha = args.folha;
    return o;
}

void AplicarMargens(const TPontosArquivo& lido, bool metodologiaDada, TSulvoIrregular& secao) {
    if (!secao.MargemE)
        secao.MargemE = lido.MargemE;
    if (!secao.MargemD)
        secao.MargemD = lido.MargemD;
    if (lido.MargemE && lido.MargemD && !metodologiaDada)
        secao.Metodologia = 2;
}

void GravarTrocas(const Argumentos& args, const TSulvo& secao, bool ok, const TLevantamento* levantamento,
                  const std::vector<std::string>& mensagens) {
    if ((!args.dxf && !args.xlsx) || !ok)
        return;
    const char separador = SeparadorDecimalDaExecucao();
    if (args.dxf) {
        TIdentDesenho ident;
        ident.Projeto = "Sulvo";
        ident.Calculo = "Seção " + std::string(secao.Descricao().Nome);
        // Brazilian drawings write "b = 2,00 m" whatever the machine's locale.
        ident.Separador = ',';
        // The elevations come with the section (its CotaReferencia); the stations' origin only with the file read.
        if (levantamento && levantamento->Convertido)
            ident.EstacaInicial = levantamento->EstacaInicial;
        if (const int erro = GravarArquivoAtomicamente(*args.dxf, EscreverDxf(DesenhoDaSecao(secao, ident))))
            throw UsageError(MensagemNaoGravou(*args.dxf, erro));
    }
    if (args.xlsx) {
        std::vector<std::string> verificacoes = mensagens;
        const std::string froude = AvisoFroude(secao.NF, separador);
        if (!froude.empty())
            verificacoes.push_back(froude);
        std::vector<TPontoCurva> curva;
        TComparacaoMetodos metodos;
        const bool irregular = secao.Descricao().Tipo == kIrregular;
        if (irregular) {
            TSulvoIrregular copia = static_cast<const TSulvoIrregular&>(secao);
            for (const std::string& a : copia.Avisos)
                verificacoes.push_back(a);
            curva = copia.CurvaVazaoProfundidade(copia.I);
            metodos = CompararMetodos(copia, copia.H, copia.I, separador);
        }
        try {
            GravarXlsx(*args.xlsx,
                       TabelasDoCalculo(secao, irregular ? &metodos : nullptr, irregular ? &curva : nullptr,
                                        verificacoes,
                                        levantamento && levantamento->Convertido ? levantamento->EstacaInicial : 0));
        } catch (const std::exception& e) {
            throw UsageError(e.what());
        }
    }
}

} // namespace sulvo::cli
