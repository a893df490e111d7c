#include "intercambio/TabelasCalculo.h"

#include "engine/Descricao.h"
#include "engine/uIrregular.h"
#include "engine/uSulvo.h"

namespace sulvo {

std::vector<TFolhaSaida> TabelasDoCalculo(const TSulvo& secao, const TComparacaoMetodos* metodos,
                                          const std::vector<TPontoCurva>* curva,
                                          const std::vector<std::string>& verificacoes, double estacaInicial) {
    std::vector<TFolhaSaida> folhas;
    const TDescricaoSecao& d = secao.Descricao();
    TFolhaSaida resultados{"Resultados", {"Grandeza", "Símbolo", "Valor", "Unidade"}, {}};
    for (const auto* lista : {&d.Entradas, &d.Resultados})
        for (const char* chave : *lista) {
            const TCampoSecao* c = d.Campo(chave);
            if (!c || !c->Real || !c->Vale(secao))
                continue;
            const double v = c->ValorReal(secao);
            TCelulaSaida valor = v;
            if (v < 0 && c->TextoNegativo)
                valor = std::string(c->TextoNegativo);
            resultados.Linhas.push_back({std::string(c->Nome ? c->Nome : chave), std::string(chave), valor,
                                         c->Unidade ? TCelulaSaida(std::string(c->Unidade)) : TCelulaSaida()});
        }
    folhas.push_back(std::move(resultados));
    if (d.Tipo == kIrregular) {
        const auto& ir = static_cast<const TSulvoIrregular&>(secao);
        const bool cotas = ir.CotaReferencia.has_value();
        TFolhaSaida p{"Pontos", {"Estaca (m)", cotas ? "Cota (m)" : "Y (m)", "n"}, {}};
        for (std::size_t k = 0; k < ir.Pontos.size(); ++k) {
            const TPontoSecao& q = ir.Pontos[k];
            // The left bank ends no interval: its n stays empty, as the point table shows it.
            std::vector<TCelulaSaida> linha(3);
            linha[0] = q.X + estacaInicial;
            linha[1] = q.Y + ir.CotaReferencia.value_or(0);
            if (k > 0 && q.Rug > 0)
                linha[2] = q.Rug;
            p.Linhas.push_back(std::move(linha));
        }
        folhas.push_back(std::move(p));
    }
    if (metodos && !metodos->Metodos.empty()) {
        TFolhaSaida m{"Métodos", {"Método", "Q (m³/s)", "n equivalente (s/m^(1/3))"}, {}};
        for (const TVazaoMetodo& v : metodos->Metodos)
            m.Linhas.push_back({v.Nome, v.Q, v.n > 0 ? TCelulaSaida(v.n) : TCelulaSaida()});
        m.Linhas.push_back({std::string("Dispersão (maior − menor) / menor"), metodos->Dispersao, TCelulaSaida()});
        folhas.push_back(std::move(m));
    }
    TFolhaSaida v{"Verificações", {"Verificação"}, {}};
    for (const std::string& t : verificacoes)
        v.Linhas.push_back({t});
    if (metodos && !metodos->Aviso.empty())
        v.Linhas.push_back({metodos->Aviso});
    if (v.Linhas.empty())
        v.Linhas.push_back({std::string("Nenhum aviso.")});
    folhas.push_back(std::move(v));
    if (curva && !curva->empty()) {
        TFolhaSaida c{
            "Curva", {"Profundidade (m)", "Q convencional (m³/s)", "Q divisão (m³/s)", "Q subdivisão (m³/s)"}, {}};
        for (const TPontoCurva& p : *curva)
            c.Linhas.push_back({p.h, p.QConvencional, p.QDivisao, p.QSubdivisao});
        folhas.push_back(std::move(c));
    }
    return folhas;
}

} // namespace sulvo
