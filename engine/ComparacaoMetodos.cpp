#include "engine/ComparacaoMetodos.h"

#include "common/NumberFormat.h"
#include "engine/Descricao.h"

#include <algorithm>
#include <cmath>

namespace sulvo {
namespace {

// x^(2/3) through the cube root.
inline double DoisTercos(double x) {
    const double c = std::cbrt(x);
    return c * c;
}

// Restores the prompt after an evaluation that must stay silent.
class TSilencio {
public:
    explicit TSilencio(TSulvoIrregular& s) : s_(s), anterior_(s.Prompt()) {
        s_.DefinirPrompt(SilentPrompt::instance());
    }
    ~TSilencio() { s_.DefinirPrompt(anterior_); }
    TSilencio(const TSilencio&) = delete;
    TSilencio& operator=(const TSilencio&) = delete;

private:
    TSulvoIrregular& s_;
    IPrompt& anterior_;
};

} // namespace

TRugosidadesCompostas RugosidadesCompostas(const std::vector<TSubarea>& zonas) {
    TRugosidadesCompostas r;
    double A = 0, P = 0, horton = 0, quadrados = 0, lotter = 0, pesoLog = 0, peso = 0;
    for (const TSubarea& z : zonas) {
        if (!(z.P > 0) || !(z.n > 0))
            continue;
        A += z.A;
        P += z.P;
        horton += z.KHorton;
        quadrados += z.n * z.n * z.P;
        // A zone wetted only along a wall has no surface of its own and no depth to weigh it by.
        if (z.S > 0) {
            const double y = z.A / z.S;
            const double w = z.P * y * std::sqrt(y);
            pesoLog += w * std::log(z.n);
            peso += w;
        }
        lotter += z.P * std::pow(z.A / z.P, 5.0 / 3.0) / z.n;
    }
    if (!(P > 0))
        return r;
    r.HortonEinstein = DoisTercos(horton / P);
    r.Pavlovskii = std::sqrt(quadrados / P);
    if (peso > 0)
        r.KrishnamurthyChristensen = std::exp(pesoLog / peso);
    if (lotter > 0)
        r.Lotter = P * std::pow(A / P, 5.0 / 3.0) / lotter;
    return r;
}

TComparacaoMetodos CompararMetodos(TSulvoIrregular& s, double h, double I, char separador) {
    TComparacaoMetodos c;
    const double z = h + s.YMinimo;
    if (!(I >= 0))
        return c;
    TSilencio silencio(s);
    const TAvaliacao conv = s.AvaliarConvencional(h, I);
    if (conv.Falha != TFalhaAvaliacao::Nenhuma || !(conv.A > 0))
        return c;
    const TAvaliacao div = s.AvaliarDivisao(h, I);
    const TConducaoSubdividida sub = ConducaoSubdividida(
        s.Pontos, z, s.MargemEsquerdaEfetiva(), s.MargemDireitaEfetiva(), 0, TCorte::Margens, false, &s.Restricoes);
    const TConducaoSubdividida zonas =
        ConducaoSubdividida(s.Pontos, z, 0, 0, 0, TCorte::Rugosidade, true, &s.Restricoes);
    if (div.Falha != TFalhaAvaliacao::Nenhuma || sub.IntervaloInvalido != 0 || zonas.IntervaloInvalido != 0)
        return c;
    const TRugosidadesCompostas n = RugosidadesCompostas(zonas.Subareas);
    const double raizI = std::sqrt(I);
    // Manning over the whole wetted section with one coefficient, per unit of n.
    const double conducaoUnitaria = conv.A * DoisTercos(conv.A / conv.P);
    auto comUmN = [&](double rug) { return rug > 0 ? conducaoUnitaria * raizI / rug : 0.0; };
    c.Metodos = {
        {NomeMetodologia(MetodologiaIrregular::Convencional), conv.Q, n.HortonEinstein},
        {NomeMetodologia(MetodologiaIrregular::Divisao), div.Q, 0},
        // The one n that would carry the subdivided discharge over the whole section is back-calculated from that
        // discharge; it lies below every n of the section and describes no ground, so it is not shown.
        {NomeMetodologia(MetodologiaIrregular::Subdivisao), sub.K * raizI, 0},
        {kNomePavlovskii, comUmN(n.Pavlovskii), n.Pavlovskii},
        {kNomeLotter, comUmN(n.Lotter), n.Lotter},
        {kNomeKrishnamurthy, comUmN(n.KrishnamurthyChristensen), n.KrishnamurthyChristensen},
    };
    double menor = c.Metodos.front().Q;
    double maior = menor;
    for (const TVazaoMetodo& m : c.Metodos) {
        menor = std::min(menor, m.Q);
        maior = std::max(maior, m.Q);
    }
    c.Dispersao = menor > 0 ? (maior - menor) / menor : 0;
    if (c.Dispersao > kDispersaoAviso)
        c.Aviso = "A maior vazão dos métodos excede a menor em " + FormatarFixo(c.Dispersao * 100, 1, separador) +
                  " %: a escolha do método pesa no resultado.";
    return c;
}

} // namespace sulvo
