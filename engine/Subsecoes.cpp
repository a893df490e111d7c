#include "engine/Subsecoes.h"

#include "engine/Subdivisao.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sulvo {
namespace {

constexpr int kIncognitaRugosidade = 3;
constexpr int kMetodoSubdivisao = 2;

bool Subdividida(const TSulvoIrregular& s) {
    return s.Metodologia == kMetodoSubdivisao && s.Incognita != kIncognitaRugosidade && s.A > 0 && !s.Pontos.empty();
}

double YMinimoDe(const TSulvoIrregular& s) {
    double y = 0;
    for (const TPontoSecao& p : s.Pontos)
        y = std::min(y, p.Y);
    return y;
}

} // namespace

std::vector<TSubsecao> Subsecoes(const TSulvoIrregular& s) {
    if (!Subdividida(s) || !(s.I > 0))
        return {};
    const double z = YMinimoDe(s) + s.H;
    const TConducaoSubdividida c = ConducaoSubdividida(s.Pontos, z, s.MargemEsquerdaEfetiva(), s.MargemDireitaEfetiva(),
                                                       0, TCorte::Margens, true, &s.Restricoes);
    if (c.IntervaloInvalido > 0)
        return {};
    struct Soma {
        double A = 0, P = 0, K = 0;
    };
    std::array<Soma, 3> somas{};
    for (const TSubarea& e : c.Subareas) {
        Soma& soma = somas[static_cast<std::size_t>(e.Regiao)];
        soma.A += e.A;
        soma.P += e.P;
        soma.K += e.K;
    }
    static constexpr std::array<const char*, 3> kPartes{"Margem esquerda", "Canal", "Margem direita"};
    const double raizI = std::sqrt(s.I);
    std::vector<TSubsecao> partes;
    for (std::size_t i = 0; i < somas.size(); ++i) {
        const Soma& soma = somas[i];
        if (!(soma.A > 0) || !(soma.K > 0))
            continue;
        TSubsecao parte;
        parte.Parte = kPartes[i];
        parte.A = soma.A;
        parte.P = soma.P;
        parte.Q = soma.K * raizI;
        parte.V = parte.Q / parte.A;
        // The coefficient that gives the part its conveyance with its own hydraulic radius.
        parte.n = soma.P > 0 ? soma.A * std::cbrt((soma.A / soma.P) * (soma.A / soma.P)) / soma.K : 0;
        partes.push_back(parte);
    }
    return partes;
}

std::optional<double> CotaSuperficie(const TSulvoIrregular& s) {
    if (!s.CotaReferencia || !(s.A > 0) || s.Pontos.empty())
        return std::nullopt;
    return *s.CotaReferencia + YMinimoDe(s) + s.H;
}

std::optional<double> CotaCritica(const TSulvoIrregular& s) {
    if (!s.CotaReferencia || !(s.A > 0) || s.Pontos.empty() || !(s.Yc > 0))
        return std::nullopt;
    return *s.CotaReferencia + YMinimoDe(s) + s.Yc;
}

std::string NotaSemMargens(const TSulvoIrregular& s) {
    if (s.Metodologia != kMetodoSubdivisao || s.MargemE || s.MargemD || s.Pontos.size() < 3)
        return {};
    // The first point's n belongs to no interval.
    bool varia = false;
    for (std::size_t i = 2; i < s.Pontos.size(); ++i)
        varia = varia || s.Pontos[i].Rug != s.Pontos[1].Rug;
    if (!varia)
        return {};
    return "Sem estacas das margens, a \"Subdivisão nas margens e mudanças de n\" trata a seção como um único elemento "
           "(α = 1): defina as margens do canal para separar a vazão das planícies.";
}

std::string NomeSecaoRio(const TSulvoIrregular& s) {
    if (s.EstacaoRio.empty())
        return {};
    std::string nome = s.Rio;
    if (!s.Trecho.empty())
        nome += (nome.empty() ? "" : ", ") + s.Trecho;
    return nome + (nome.empty() ? "" : ", ") + "RS " + s.EstacaoRio;
}

bool RestricaoNoCalculo(const TSulvoIrregular& s, const TRestricaoSecao& r) {
    if (!(s.A > 0) || s.Pontos.empty())
        return false;
    double fundo = s.Pontos.front().Y;
    for (const TPontoSecao& p : s.Pontos)
        fundo = std::min(fundo, p.Y);
    return RestricaoAtiva(r, fundo + s.H);
}

} // namespace sulvo
