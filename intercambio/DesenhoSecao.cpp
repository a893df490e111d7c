#include "intercambio/DesenhoSecao.h"

#include "common/NumberFormat.h"
#include "engine/Descricao.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sulvo {
namespace {

std::string Num(double v, char sep) {
    return FormatarFixo(v, 2, sep);
}

class Construtor {
public:
    explicit Construtor(TDesenhoDxf& d) : d_(d) {}
    void Linha(const char* camada, std::vector<TPontoDxf> p) { d_.Polilinhas.push_back({camada, std::move(p)}); }
    void Texto(const char* camada, TPontoDxf p, double altura, std::string t, double rotacao = 0) {
        d_.Textos.push_back({camada, p, altura, rotacao, true, std::move(t)});
    }
    // A horizontal dimension from x1 to x2 at height y, with end ticks and its text above the line.
    void CotaHorizontal(double x1, double x2, double y, double a, const std::string& t) {
        Linha(kCamadaCotas, {{x1, y}, {x2, y}});
        Linha(kCamadaCotas, {{x1, y - a / 2}, {x1, y + a / 2}});
        Linha(kCamadaCotas, {{x2, y - a / 2}, {x2, y + a / 2}});
        Texto(kCamadaCotas, {(x1 + x2) / 2, y + a / 2}, a, t);
    }
    // A vertical dimension from y1 to y2 at x, its text to the right of the line, written upwards.
    void CotaVertical(double x, double y1, double y2, double a, const std::string& t) {
        Linha(kCamadaCotas, {{x, y1}, {x, y2}});
        Linha(kCamadaCotas, {{x - a / 2, y1}, {x + a / 2, y1}});
        Linha(kCamadaCotas, {{x - a / 2, y2}, {x + a / 2, y2}});
        // Written level beside the line: a wide river drawn to scale leaves no room along a vertical one.
        const double largura = 0.6 * a * static_cast<double>(t.size());
        Texto(kCamadaCotas, {x + a + largura / 2, (y1 + y2) / 2 - a / 2}, a, t);
    }

private:
    TDesenhoDxf& d_;
};

void Carimbo(Construtor& c, const TIdentDesenho& ident, double xmin, double xmax, double ymin, double a) {
    const double largura = std::max(xmax - xmin, 40 * a);
    const double topo = ymin - 3 * a;
    const double base = topo - 4 * a;
    c.Linha(kCamadaCarimbo, {{xmin, topo}, {xmin + largura, topo}, {xmin + largura, base}, {xmin, base}, {xmin, topo}});
    c.Linha(kCamadaCarimbo, {{xmin, topo - 2 * a}, {xmin + largura, topo - 2 * a}});
    c.Texto(kCamadaCarimbo, {xmin + largura / 2, topo - 1.4 * a}, a,
            ident.Projeto.empty() ? std::string("Projeto sem identificação") : ident.Projeto);
    c.Texto(kCamadaCarimbo, {xmin + largura / 2, topo - 3.4 * a}, a, ident.Calculo + " — medidas em metros");
}

// Trapezoid, rectangle (no side slope) or triangle (no base width), bed at Y = 0, axis at X = 0, up to the
// freeboard; the shape, not the field, says which dimensions it has.
void Prismatica(Construtor& c, const TSulvoR& r, int tipo, const TIdentDesenho& ident) {
    const char s = ident.Separador;
    const double H = r.H, f = r.f;
    const double b = tipo == kTriangular ? 0 : r.b;
    const double z = tipo == kRetangular ? 0 : r.z;
    const double topo = H + f > 0 ? H + f : 1;
    const double a = std::max({b + 2 * z * topo, topo, 0.5}) / 30; // text height
    const double meia = b / 2 + z * topo;
    c.Linha(kCamadaSecao, {{-meia, topo}, {-b / 2, 0}, {b / 2, 0}, {meia, topo}});
    c.Linha(kCamadaAgua, {{-(b / 2 + z * H), H}, {b / 2 + z * H, H}});
    if (f > 0)
        c.Linha(kCamadaBordaLivre, {{-meia, topo}, {meia, topo}});
    if (b > 0)
        c.CotaHorizontal(-b / 2, b / 2, -3 * a, a, "b = " + Num(b, s) + " m");
    if (z > 0)
        c.Texto(kCamadaCotas, {b / 2 + z * topo / 2 + 4 * a, topo / 2}, a, "1:" + FormatarGeral(z, s, 4));
    c.CotaVertical(meia + 3 * a, 0, H, a, "y = " + Num(H, s) + " m");
    if (f > 0)
        c.CotaVertical(meia + 3 * a, H, topo, a, "f = " + Num(f, s) + " m");
    Carimbo(c, ident, -meia, meia + 5 * a, -4 * a, a);
}

void Circular(Construtor& c, const TSulvoCircular& ci, const TIdentDesenho& ident) {
    const char s = ident.Separador;
    const double D = ci.D, raio = D / 2, H = ci.H;
    const double a = std::max(D, 0.5) / 25;
    std::vector<TPontoDxf> circulo;
    for (int k = 0; k <= 144; ++k) {
        const double t = 2 * std::numbers::pi * k / 144;
        circulo.push_back({raio * std::sin(t), raio - raio * std::cos(t)});
    }
    c.Linha(kCamadaSecao, std::move(circulo));
    const double hh = std::clamp(H, 0.0, D);
    const double meiaCorda = std::sqrt(std::max(0.0, raio * raio - (raio - hh) * (raio - hh)));
    c.Linha(kCamadaAgua, {{-meiaCorda, hh}, {meiaCorda, hh}});
    c.CotaVertical(-raio - 3 * a, 0, D, a, "D = " + Num(D, s) + " m");
    c.CotaVertical(raio + 2 * a, 0, hh, a, "y = " + Num(H, s) + " m");
    Carimbo(c, ident, -raio - 5 * a, raio + 4 * a, -a, a);
}

// The vertical exaggeration a section this wide and this shallow is drawn with: 1 up to 20 widths to one height,
// otherwise the smallest of the usual factors that brings it to 10 widths or fewer (a 700 m river 10 m deep: 10×).
double ExageroVertical(double largura, double altura) {
    if (!(altura > 0) || largura <= 20 * altura)
        return 1;
    for (const double e : {2.0, 5.0, 10.0, 20.0, 50.0, 100.0})
        if (largura / (altura * e) <= 10)
            return e;
    return 100;
}

// A surveyed section at its survey's elevations when the section kept them (Y = 0 is the lower bank at
// CotaReferencia), otherwise in its own frame; stations from EstacaInicial. A wide one has its heights stretched
// from its lowest point, the factor stated in the title block and the drawing's header.
void Irregular(Construtor& c, TDesenhoDxf& d, const TSulvoIrregular& ir, const TIdentDesenho& ident) {
    const auto& p = ir.Pontos;
    if (p.size() < 2)
        return;
    const double H = ir.H;
    const double x0 = ident.EstacaInicial, y0 = ir.CotaReferencia.value_or(0);
    double fundo = 0, topo = 0;
    for (const TPontoSecao& q : p) {
        fundo = std::min(fundo, q.Y);
        topo = std::max(topo, q.Y);
    }
    const double largura = p.back().X - p.front().X;
    const double e = ExageroVertical(largura, std::max(topo, fundo + H) - fundo);
    d.ExageroVertical = e;
    d.BaseExagero = fundo + y0;
    // Drawn height of a Y of the section's frame.
    const auto Yd = [&](double y) { return y0 + fundo + (y - fundo) * e; };
    const double a = std::max({largura / 300, -fundo * e / 10, 0.05});
    std::vector<TPontoDxf> terreno;
    for (const TPontoSecao& q : p)
        terreno.push_back({q.X + x0, Yd(q.Y)});
    c.Linha(kCamadaSecao, std::move(terreno));
    // The water surface between the first crossings of its level from each end.
    const double nivel = fundo + H;
    if (H > 0 && nivel <= 0) {
        double esquerda = p.front().X, direita = p.back().X;
        for (std::size_t k = 1; k < p.size(); ++k)
            if (p[k].Y <= nivel) {
                esquerda = InterseccaoNivel(p[k - 1].X, p[k - 1].Y, p[k].X, p[k].Y, nivel);
                break;
            }
        for (std::size_t k = p.size() - 1; k > 0; --k)
            if (p[k - 1].Y <= nivel) {
                direita = InterseccaoNivel(p[k - 1].X, p[k - 1].Y, p[k].X, p[k].Y, nivel);
                break;
            }
        c.Linha(kCamadaAgua, {{esquerda + x0, Yd(nivel)}, {direita + x0, Yd(nivel)}});
    }
    for (const std::optional<double>& m : {ir.MargemE, ir.MargemD})
        if (m)
            c.Linha(kCamadaMargens, {{*m + x0, Yd(fundo)}, {*m + x0, Yd(0) + 2 * a}});
    const auto baixo = std::min_element(p.begin(), p.end(), [](auto& u, auto& v) { return u.Y < v.Y; });
    c.CotaVertical(baixo->X + x0 + a, Yd(fundo), Yd(nivel), a, "y = " + Num(H, ident.Separador) + " m");
    TIdentDesenho comExagero = ident;
    if (e != 1)
        comExagero.Calculo += " — exagero vertical " + FormatarGeral(e, ident.Separador, 4) + "×";
    Carimbo(c, comExagero, p.front().X + x0, p.back().X + x0, Yd(fundo), a);
}

} // namespace

TDesenhoDxf DesenhoDaSecao(const TSulvo& secao, const TIdentDesenho& ident) {
    TDesenhoDxf d;
    d.Camadas = {{kCamadaSecao, 1},   {kCamadaAgua, 5},  {kCamadaBordaLivre, 3},
                 {kCamadaMargens, 6}, {kCamadaCotas, 7}, {kCamadaCarimbo, 8}};
    Construtor c(d);
    // The description tells the section's type, and with it its class.
    const int tipo = secao.Descricao().Tipo;
    if (tipo == kCircular)
        Circular(c, static_cast<const TSulvoCircular&>(secao), ident);
    else if (tipo == kIrregular)
        Irregular(c, d, static_cast<const TSulvoIrregular&>(secao), ident);
    else if (tipo >= kTriangular && tipo <= kRetangular)
        Prismatica(c, static_cast<const TSulvoR&>(secao), tipo, ident);
    return d;
}

} // namespace sulvo
