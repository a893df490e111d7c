#include "intercambio/Dxf.h"

#include "common/Cp1252.h"
#include "intercambio/PontosImportados.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

namespace sulvo {
namespace {

// ---- writing ----

class Escritor {
public:
    void Grupo(int codigo, std::string_view valor) {
        char c[8];
        std::snprintf(c, sizeof c, "%3d", codigo);
        texto_ += c;
        texto_ += '\n';
        texto_ += valor;
        texto_ += '\n';
    }
    void Grupo(int codigo, double valor) {
        char v[32];
        std::snprintf(v, sizeof v, "%.17g", valor == 0 ? 0.0 : valor);
        Grupo(codigo, v);
    }
    void Grupo(int codigo, int valor) { Grupo(codigo, std::to_string(valor)); }
    void Ponto(int codigo, const TPontoDxf& p) {
        Grupo(codigo, p.X);
        Grupo(codigo + 10, p.Y);
        Grupo(codigo + 20, 0.0);
    }
    std::string Texto() && { return std::move(texto_); }

private:
    std::string texto_;
};

} // namespace

std::string EscreverDxf(const TDesenhoDxf& d) {
    Escritor e;
    // Header: the release and the code page, and the extents so a viewer opens on the drawing.
    TPontoDxf minimo{1e300, 1e300}, maximo{-1e300, -1e300};
    auto estender = [&](const TPontoDxf& p) {
        minimo = {std::min(minimo.X, p.X), std::min(minimo.Y, p.Y)};
        maximo = {std::max(maximo.X, p.X), std::max(maximo.Y, p.Y)};
    };
    for (const TPolilinhaDxf& p : d.Polilinhas)
        std::for_each(p.Pontos.begin(), p.Pontos.end(), estender);
    for (const TTextoDxf& t : d.Textos)
        estender(t.Posicao);
    if (minimo.X > maximo.X)
        minimo = maximo = {0, 0};
    e.Grupo(0, "SECTION");
    e.Grupo(2, "HEADER");
    e.Grupo(9, "$ACADVER");
    e.Grupo(1, "AC1009");
    e.Grupo(9, "$DWGCODEPAGE");
    e.Grupo(3, "ANSI_1252");
    e.Grupo(9, "$INSUNITS");
    e.Grupo(70, 6); // metres
    if (d.ExageroVertical != 1) {
        e.Grupo(9, "$USERR1");
        e.Grupo(40, d.ExageroVertical);
        e.Grupo(9, "$USERR2");
        e.Grupo(40, d.BaseExagero);
    }
    e.Grupo(9, "$EXTMIN");
    e.Ponto(10, minimo);
    e.Grupo(9, "$EXTMAX");
    e.Ponto(10, maximo);
    e.Grupo(0, "ENDSEC");
    e.Grupo(0, "SECTION");
    e.Grupo(2, "TABLES");
    e.Grupo(0, "TABLE");
    e.Grupo(2, "LAYER");
    e.Grupo(70, static_cast<int>(d.Camadas.size() + 1));
    auto camada = [&](const std::string& nome, int cor) {
        e.Grupo(0, "LAYER");
        e.Grupo(2, Utf8ParaCp1252(nome));
        e.Grupo(70, 0);
        e.Grupo(62, cor);
        e.Grupo(6, "CONTINUOUS");
    };
    camada("0", 7);
    for (const TCamadaDxf& c : d.Camadas)
        camada(c.Nome, c.Cor);
    e.Grupo(0, "ENDTAB");
    e.Grupo(0, "ENDSEC");
    e.Grupo(0, "SECTION");
    e.Grupo(2, "ENTITIES");
    for (const TPolilinhaDxf& p : d.Polilinhas) {
        if (p.Pontos.size() < 2)
            continue;
        if (p.Pontos.size() == 2) {
            e.Grupo(0, "LINE");
            e.Grupo(8, Utf8ParaCp1252(p.Camada));
            e.Ponto(10, p.Pontos[0]);
            e.Ponto(11, p.Pontos[1]);
            continue;
        }
        e.Grupo(0, "POLYLINE");
        e.Grupo(8, Utf8ParaCp1252(p.Camada));
        e.Grupo(66, 1);
        e.Ponto(10, {0, 0});
        e.Grupo(70, 0);
        for (const TPontoDxf& v : p.Pontos) {
            e.Grupo(0, "VERTEX");
            e.Grupo(8, Utf8ParaCp1252(p.Camada));
            e.Ponto(10, v);
        }
        e.Grupo(0, "SEQEND");
        e.Grupo(8, Utf8ParaCp1252(p.Camada));
    }
    for (const TTextoDxf& t : d.Textos) {
        e.Grupo(0, "TEXT");
        e.Grupo(8, Utf8ParaCp1252(t.Camada));
        e.Ponto(10, t.Posicao);
        e.Grupo(40, t.Altura);
        e.Grupo(1, Utf8ParaCp1252(t.Texto));
        if (t.Rotacao != 0)
            e.Grupo(50, t.Rotacao);
        if (t.Centralizado) {
            e.Grupo(72, 1); // centred on the second alignment point
            e.Ponto(11, t.Posicao);
        }
    }
    e.Grupo(0, "ENDSEC");
    e.Grupo(0, "EOF");
    return std::move(e).Texto();
}

// ---- reading ----

namespace {

struct Par {
    int codigo = 0;
    std::string_view valor;
    std::size_t linha = 0; // line of the group code
};

class Leitor {
public:
    explicit Leitor(std::string_view texto) : texto_(texto) {}

    // The next group, or nothing at the end of the text.
    std::optional<Par> Proximo() {
        if (guardado_) {
            auto p = guardado_;
            guardado_.reset();
            return p;
        }
        std::string_view codigo, valor;
        if (!Linha(codigo))
            return std::nullopt;
        const std::size_t linhaCodigo = linha_;
        const std::string_view c = Aparar(codigo);
        if (c.empty() && pos_ >= texto_.size())
            return std::nullopt;
        int n = 0;
        const auto [fim, erro] = std::from_chars(c.data(), c.data() + c.size(), n);
        if (c.empty() || erro != std::errc() || fim != c.data() + c.size())
            throw TErroImportacao("linha " + std::to_string(linhaCodigo) + ": código de grupo inválido \"" +
                                  std::string(c.substr(0, 40)) + "\"");
        if (!Linha(valor))
            throw TErroImportacao("linha " + std::to_string(linhaCodigo) + ": o arquivo termina depois do código " +
                                  std::to_string(n) + ", sem o seu valor");
        return Par{n, Aparar(valor), linhaCodigo};
    }
    void Devolver(const Par& p) { guardado_ = p; }

    static std::string_view Aparar(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
            s.remove_suffix(1);
        return s;
    }

private:
    bool Linha(std::string_view& l) {
        if (pos_ >= texto_.size())
            return false;
        const std::size_t fim = std::min(texto_.find('\n', pos_), texto_.size());
        l = texto_.substr(pos_, fim - pos_);
        pos_ = fim + 1;
        ++linha_;
        return true;
    }
    std::string_view texto_;
    std::size_t pos_ = 0;
    std::size_t linha_ = 0;
    std::optional<Par> guardado_;
};

double Coordenada(const Par& p, const std::string& entidade) {
    double v = 0;
    std::string_view s = p.valor;
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || erro != std::errc() || fim != s.data() + s.size() || !std::isfinite(v) ||
        std::abs(v) > kMaximoCoordenada)
        throw TErroImportacao("linha " + std::to_string(p.linha + 1) + " (" + entidade + "): coordenada inválida \"" +
                              std::string(p.valor.substr(0, 40)) + "\"");
    return v;
}

int Inteiro(const Par& p, const std::string& entidade) {
    long v = 0;
    const auto [fim, erro] = std::from_chars(p.valor.data(), p.valor.data() + p.valor.size(), v);
    if (p.valor.empty() || erro != std::errc() || fim != p.valor.data() + p.valor.size() || v < -32768 ||
        v > 2147483647L)
        throw TErroImportacao("linha " + std::to_string(p.linha + 1) + " (" + entidade + "): inteiro inválido \"" +
                              std::string(p.valor.substr(0, 40)) + "\"");
    return static_cast<int>(v);
}

// In plan: a 3D line's length is measured as its stations are.
double Comprimento(const std::vector<TPontoDxf>& p) {
    double c = 0;
    for (std::size_t k = 1; k < p.size(); ++k)
        c += std::hypot(p[k].X - p[k - 1].X, p[k].Y - p[k - 1].Y);
    return c;
}

// An entity's groups up to the next code 0.
std::vector<Par> Grupos(Leitor& l) {
    std::vector<Par> g;
    while (auto p = l.Proximo()) {
        if (p->codigo == 0) {
            l.Devolver(*p);
            return g;
        }
        g.push_back(*p);
    }
    return g;
}

std::string Nome(const std::string& tipo, std::string_view camada, std::size_t linha) {
    return "entidade " + tipo + " da camada " + std::string(camada.substr(0, 60)) + ", linha " + std::to_string(linha);
}

// Two end points meet when they agree to a billionth of the coordinate's size: CAD programs write the shared
// vertex of two LINEs with the same digits, or nearly.
bool Junto(const TPontoDxf& a, const TPontoDxf& b) {
    return std::abs(a.X - b.X) <= 1e-9 * (1 + std::abs(a.X)) && std::abs(a.Y - b.Y) <= 1e-9 * (1 + std::abs(a.Y));
}

} // namespace

std::vector<TCandidatoDxf> EncadearLinhasDxf(const std::vector<TCandidatoDxf>& linhas, std::size_t* visitas) {
    // The end points go into square cells no smaller than the tolerance of any of them, sorted by layer and cell:
    // the end that meets a chain's end lies in its cell or in one of the eight around it. A drawing's LINEs come in
    // any order; looking each end up there instead of among all the lines keeps 100 000 of them to a fraction of a
    // second.
    double maiorX = 0, maiorY = 0;
    for (const TCandidatoDxf& l : linhas)
        for (const TPontoDxf& p : l.Pontos) {
            maiorX = std::max(maiorX, std::abs(p.X));
            maiorY = std::max(maiorY, std::abs(p.Y));
        }
    const double ladoX = 1e-9 * (1 + maiorX), ladoY = 1e-9 * (1 + maiorY); // |coordinate| / lado < 1e9
    std::map<std::string_view, std::uint32_t> camadas;
    struct Extremo {
        std::uint32_t camada;
        std::int64_t cx, cy;
        std::uint32_t linha;
        std::uint8_t ponta; // 0 the line's first point, 1 its last
        auto Chave() const { return std::tuple(camada, cx, cy); }
    };
    auto indice = [](double v) { // the readers' coordinates are finite and bounded; anything else shares a cell
        return std::isfinite(v) && std::abs(v) < 4e18 ? static_cast<std::int64_t>(std::floor(v)) : std::int64_t{0};
    };
    auto celula = [&](const TPontoDxf& p, std::uint32_t camada) {
        return Extremo{camada, indice(p.X / ladoX), indice(p.Y / ladoY), 0, 0};
    };
    std::vector<Extremo> extremos;
    extremos.reserve(2 * linhas.size());
    std::vector<std::uint32_t> camadaDa(linhas.size());
    for (std::size_t j = 0; j < linhas.size(); ++j) {
        camadaDa[j] = camadas.try_emplace(linhas[j].Camada, static_cast<std::uint32_t>(camadas.size())).first->second;
        for (std::uint8_t ponta : {0, 1}) {
            Extremo e = celula(ponta ? linhas[j].Pontos.back() : linhas[j].Pontos.front(), camadaDa[j]);
            e.linha = static_cast<std::uint32_t>(j);
            e.ponta = ponta;
            extremos.push_back(e);
        }
    }
    std::sort(extremos.begin(), extremos.end(), [](const Extremo& a, const Extremo& b) {
        return std::tuple(a.camada, a.cx, a.cy, a.linha, a.ponta) < std::tuple(b.camada, b.cx, b.cy, b.linha, b.ponta);
    });
    std::vector<std::size_t> posicao(extremos.size());
    for (std::size_t k = 0; k < extremos.size(); ++k)
        posicao[2 * extremos[k].linha + extremos[k].ponta] = k;
    // The end points of lines already in a chain are skipped in one step: each points on to the next one still
    // free (with the path shortened as it is followed), so no used end is looked at twice.
    std::vector<std::size_t> livre(extremos.size() + 1);
    for (std::size_t k = 0; k < livre.size(); ++k)
        livre[k] = k;
    auto proximoLivre = [&](std::size_t k) {
        std::size_t r = k;
        while (livre[r] != r)
            r = livre[r];
        while (livre[k] != r)
            k = std::exchange(livre[k], r);
        return r;
    };
    std::vector<bool> usada(linhas.size(), false);
    auto usar = [&](std::size_t j) {
        usada[j] = true;
        livre[posicao[2 * j]] = posicao[2 * j] + 1;
        livre[posicao[2 * j + 1]] = posicao[2 * j + 1] + 1;
    };
    std::size_t contadas = 0;
    // A free line of the layer with an end at `ponto`: its index and the point at its other end.
    auto achar = [&](const TPontoDxf& ponto, std::uint32_t camada) -> std::optional<std::pair<std::size_t, TPontoDxf>> {
        const Extremo centro = celula(ponto, camada);
        for (const std::int64_t dx : {0, -1, 1})
            for (const std::int64_t dy : {0, -1, 1}) {
                const auto chave = std::tuple(camada, centro.cx + dx, centro.cy + dy);
                const auto inicio = std::partition_point(extremos.begin(), extremos.end(),
                                                         [&](const Extremo& e) { return e.Chave() < chave; });
                ++contadas;
                for (std::size_t k = proximoLivre(static_cast<std::size_t>(inicio - extremos.begin()));
                     k < extremos.size() && extremos[k].Chave() == chave; k = proximoLivre(k + 1)) {
                    ++contadas;
                    const auto& p = linhas[extremos[k].linha].Pontos;
                    const bool primeira = extremos[k].ponta == 0;
                    if (Junto(primeira ? p.front() : p.back(), ponto))
                        return std::pair{std::size_t{extremos[k].linha}, primeira ? p.back() : p.front()};
                }
            }
        return std::nullopt;
    };
    std::vector<TCandidatoDxf> cadeias;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (usada[i])
            continue;
        usar(i);
        TCandidatoDxf cadeia = linhas[i];
        cadeia.LinhasPontos.assign(cadeia.Pontos.size(), cadeia.Linha);
        // Grown at its end first, then at its start (those points gathered apart and put in front once).
        while (const auto l = achar(cadeia.Pontos.back(), camadaDa[i])) {
            usar(l->first);
            cadeia.Pontos.push_back(l->second);
            cadeia.LinhasPontos.push_back(linhas[l->first].Linha);
        }
        std::vector<TPontoDxf> antes;
        std::vector<std::size_t> linhasAntes;
        TPontoDxf inicio = cadeia.Pontos.front();
        while (const auto l = achar(inicio, camadaDa[i])) {
            usar(l->first);
            antes.push_back(inicio = l->second);
            linhasAntes.push_back(linhas[l->first].Linha);
        }
        cadeia.Pontos.insert(cadeia.Pontos.begin(), antes.rbegin(), antes.rend());
        cadeia.LinhasPontos.insert(cadeia.LinhasPontos.begin(), linhasAntes.rbegin(), linhasAntes.rend());
        // The line the chain starts with in the file names it, wherever that line falls along it.
        cadeia.Fechada = cadeia.Pontos.size() > 3 && Junto(cadeia.Pontos.front(), cadeia.Pontos.back());
        cadeias.push_back(std::move(cadeia));
    }
    if (visitas)
        *visitas = contadas;
    return cadeias;
}

namespace {

struct UnidadeDxf {
    int codigo;
    const char* sigla;
    const char* nome;
    double metros;
};

// The $INSUNITS codes of lengths a survey may be drawn in.
constexpr UnidadeDxf kUnidades[] = {
    {1, "in", "polegadas", 0.0254}, {2, "ft", "pés", 0.3048},      {4, "mm", "milímetros", 0.001},
    {5, "cm", "centímetros", 0.01}, {6, "m", "metros", 1.0},       {7, "km", "quilômetros", 1000.0},
    {10, "yd", "jardas", 0.9144},   {14, "dm", "decímetros", 0.1},
};

const UnidadeDxf* Unidade(int codigo) {
    for (const UnidadeDxf& u : kUnidades)
        if (u.codigo == codigo)
            return &u;
    return nullptr;
}

// An arc from angle `inicio` sweeping `varredura` (radians, positive anticlockwise) about `centro`, as the points
// after its start up to its end, the chords straying at most `tolerancia` from it. The number of chords is bounded:
// a radius of some tens of kilometres in metres still keeps the tolerance.
void Arco(const TPontoDxf& centro, double raio, double inicio, double varredura, double zInicio, double zFim,
          double tolerancia, std::vector<TPontoDxf>& saida) {
    constexpr int kMaximoCordas = 4096;
    int cordas = 1;
    if (raio > tolerancia) {
        const double passo = 2 * std::acos(1 - tolerancia / raio);
        cordas = static_cast<int>(std::min<double>(kMaximoCordas, std::ceil(std::abs(varredura) / passo)));
    } else {
        cordas = static_cast<int>(std::min<double>(kMaximoCordas, std::ceil(std::abs(varredura) / 1.0)));
    }
    cordas = std::max(cordas, 1);
    for (int k = 1; k <= cordas; ++k) {
        const double t = static_cast<double>(k) / cordas;
        const double a = inicio + varredura * t;
        saida.push_back({centro.X + raio * std::cos(a), centro.Y + raio * std::sin(a), zInicio + (zFim - zInicio) * t});
    }
}

// The points after `a` up to `b` along a polyline segment with bulge `b` (the tangent of a quarter of its included
// angle, positive anticlockwise); a straight segment gives `b` alone.
void Segmento(const TPontoDxf& a, const TPontoDxf& b, double bojo, double tolerancia, std::vector<TPontoDxf>& saida) {
    const double dx = b.X - a.X, dy = b.Y - a.Y, corda = std::hypot(dx, dy);
    if (bojo == 0 || !std::isfinite(bojo) || corda == 0) {
        saida.push_back(b);
        return;
    }
    // The centre lies off the chord's midpoint, on its left for an anticlockwise arc, by (1 − b²)/(4b) chords.
    const double f = (1 - bojo * bojo) / (4 * bojo);
    const TPontoDxf centro{(a.X + b.X) / 2 - f * dy, (a.Y + b.Y) / 2 + f * dx, 0};
    const double raio = corda * (1 + bojo * bojo) / (4 * std::abs(bojo));
    Arco(centro, raio, std::atan2(a.Y - centro.Y, a.X - centro.X), 4 * std::atan(bojo), a.Z, b.Z, tolerancia, saida);
    saida.back() = b; // the vertex itself, to the last digit
}

bool MesmaCamada(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// How likely a candidate is the surveyed line, lower first: the program's own section layer, lines on other layers,
// closed outlines (table frames, title blocks), and the program's own annotations.
int Prioridade(const TCandidatoDxf& c) {
    if (MesmaCamada(c.Camada, "SECAO"))
        return 0;
    for (const char* anotacao : {"CARIMBO", "COTAS", "NIVEL_AGUA", "BORDA_LIVRE", "MARGENS"})
        if (MesmaCamada(c.Camada, anotacao))
            return 3;
    return c.Fechada ? 2 : 1;
}

} // namespace

std::optional<double> MetrosPorUnidadeDxf(int insunits) {
    const UnidadeDxf* u = Unidade(insunits);
    return u ? std::optional<double>(u->metros) : std::nullopt;
}

std::string NomeUnidadeDxf(int insunits) {
    const UnidadeDxf* u = Unidade(insunits);
    return u ? u->nome : "";
}

std::string SiglaUnidadeDxf(int insunits) {
    const UnidadeDxf* u = Unidade(insunits);
    return u ? u->sigla : "";
}

std::optional<int> UnidadeDxfDaSigla(std::string_view sigla) {
    for (const char* s : {"mm", "cm", "m", "in", "ft"})
        if (sigla == s)
            for (const UnidadeDxf& u : kUnidades)
                if (sigla == u.sigla)
                    return u.codigo;
    return std::nullopt;
}

std::string NomeCandidatoDxf(const TCandidatoDxf& c) {
    return c.Tipo + (c.Tridimensional ? " 3D" : "") + " nº " + std::to_string(c.Ordem) + " da camada " + c.Camada +
           " (linha " + std::to_string(c.Linha) + " do DXF)";
}

std::vector<std::pair<double, double>> PerfilDoCandidato(const TCandidatoDxf& c, double f) {
    std::vector<std::pair<double, double>> p;
    p.reserve(c.Pontos.size());
    double estaca = 0;
    for (std::size_t k = 0; k < c.Pontos.size(); ++k) {
        const TPontoDxf& q = c.Pontos[k];
        if (!c.Tridimensional) {
            p.emplace_back(q.X * f, q.Y * f);
            continue;
        }
        if (k > 0)
            estaca += std::hypot(q.X - c.Pontos[k - 1].X, q.Y - c.Pontos[k - 1].Y);
        p.emplace_back(estaca * f, q.Z * f);
    }
    return p;
}

TLeituraDxf LerDesenhoDxf(std::string_view texto, std::optional<double> metrosPorUnidade) {
    if (texto.substr(0, 22) == "AutoCAD Binary DXF\r\n\x1a")
        throw TErroImportacao("DXF binário: grave o desenho como DXF de texto (ASCII)");
    Leitor l(texto);
    TLeituraDxf leitura;
    std::vector<TCandidatoDxf> candidatos, linhas;
    bool entidades = false, achouEntidades = false, fim = false;
    double exagero = 1, baseExagero = 0;
    // Arcs divided into chords make points the file does not hold: their number is bounded before the memory.
    constexpr std::size_t kMaximoPontos = 1000000;
    std::size_t pontos = 0;
    const auto conferir = [&](const TCandidatoDxf& c) {
        if (pontos + c.Pontos.size() > kMaximoPontos)
            throw TErroImportacao(Nome(c.Tipo, c.Camada, c.Linha) + ": o desenho passa de " +
                                  std::to_string(kMaximoPontos) + " pontos com os arcos divididos em cordas");
    };
    // Chords within 1 cm: in drawing units, from the unit given or declared (the header comes first).
    auto tolerancia = [&] {
        const double f = metrosPorUnidade ? *metrosPorUnidade : MetrosPorUnidadeDxf(leitura.Unidades).value_or(1.0);
        return 0.01 / f;
    };
    while (auto p = l.Proximo()) {
        if (p->codigo == 9 && p->valor == "$INSUNITS") {
            const auto v = l.Proximo();
            if (v && v->codigo == 70)
                leitura.Unidades = Inteiro(*v, "variável $INSUNITS");
            else if (v)
                l.Devolver(*v);
            continue;
        }
        if (p->codigo == 9 && (p->valor == "$USERR1" || p->valor == "$USERR2")) {
            const bool fator = p->valor == "$USERR1";
            const auto v = l.Proximo();
            if (v && v->codigo == 40)
                (fator ? exagero : baseExagero) = Coordenada(*v, fator ? "variável $USERR1" : "variável $USERR2");
            else if (v)
                l.Devolver(*v);
            continue;
        }
        if (p->codigo != 0)
            continue; // other groups of the header, tables and blocks
        const std::string tipo(p->valor);
        const std::size_t linha = p->linha;
        if (tipo == "EOF") {
            fim = true;
            break;
        }
        if (tipo == "SECTION") {
            const auto n = l.Proximo();
            entidades = n && n->codigo == 2 && n->valor == "ENTITIES";
            achouEntidades = achouEntidades || entidades;
            continue;
        }
        if (tipo == "ENDSEC") {
            entidades = false;
            continue;
        }
        if (!entidades)
            continue;
        const std::vector<Par> g = Grupos(l);
        TCandidatoDxf c;
        c.Tipo = tipo;
        c.Linha = linha;
        c.Camada = "0";
        bool espelhado = false; // drawn seen from below (extrusion 0, 0, −1): X runs the other way
        for (const Par& q : g) {
            if (q.codigo == 8)
                c.Camada = std::string(q.valor);
            else if (q.codigo == 230)
                espelhado = q.valor.substr(0, 1) == "-";
        }
        const std::string nome = Nome(tipo, c.Camada, linha);
        const auto espelhar = [&] {
            if (espelhado)
                for (TPontoDxf& v : c.Pontos)
                    v.X = -v.X;
        };
        if (tipo == "LINE") {
            TPontoDxf a, b;
            for (const Par& q : g) {
                switch (q.codigo) {
                case 10:
                    a.X = Coordenada(q, nome);
                    break;
                case 20:
                    a.Y = Coordenada(q, nome);
                    break;
                case 30:
                    a.Z = Coordenada(q, nome);
                    break;
                case 11:
                    b.X = Coordenada(q, nome);
                    break;
                case 21:
                    b.Y = Coordenada(q, nome);
                    break;
                case 31:
                    b.Z = Coordenada(q, nome);
                    break;
                default:
                    break;
                }
            }
            c.Pontos = {a, b};
            linhas.push_back(std::move(c));
        } else if (tipo == "ARC") {
            TPontoDxf centro;
            double raio = 0, inicio = 0, final = 0;
            for (const Par& q : g) {
                switch (q.codigo) {
                case 10:
                    centro.X = Coordenada(q, nome);
                    break;
                case 20:
                    centro.Y = Coordenada(q, nome);
                    break;
                case 30:
                    centro.Z = Coordenada(q, nome);
                    break;
                case 40:
                    raio = Coordenada(q, nome);
                    break;
                case 50:
                    inicio = Coordenada(q, nome);
                    break;
                case 51:
                    final = Coordenada(q, nome);
                    break;
                default:
                    break;
                }
            }
            if (!(raio > 0))
                continue;
            // Anticlockwise from the start angle to the end angle, in degrees.
            double varredura = std::fmod(final - inicio, 360.0);
            if (varredura <= 0)
                varredura += 360;
            const double a0 = inicio * std::numbers::pi / 180;
            c.Pontos.push_back({centro.X + raio * std::cos(a0), centro.Y + raio * std::sin(a0), centro.Z});
            Arco(centro, raio, a0, varredura * std::numbers::pi / 180, centro.Z, centro.Z, tolerancia(), c.Pontos);
            conferir(c);
            espelhar();
            c.LinhasPontos.assign(c.Pontos.size(), linha);
            pontos += c.Pontos.size();
            candidatos.push_back(std::move(c));
        } else if (tipo == "LWPOLYLINE") {
            int flags = 0;
            double elevacao = 0;
            bool temY = true;
            std::vector<TPontoDxf> vertices;
            std::vector<double> bojos;
            std::vector<std::size_t> linhasVertices;
            for (const Par& q : g) {
                if (q.codigo == 70)
                    flags = Inteiro(q, nome);
                else if (q.codigo == 38)
                    elevacao = Coordenada(q, nome);
                else if (q.codigo == 10) {
                    if (!temY)
                        throw TErroImportacao("linha " + std::to_string(q.linha) + " (" + nome +
                                              "): vértice sem Y (código 20)");
                    vertices.push_back({Coordenada(q, nome), 0, 0});
                    bojos.push_back(0);
                    linhasVertices.push_back(q.linha);
                    temY = false;
                } else if (q.codigo == 20) {
                    if (vertices.empty() || temY)
                        throw TErroImportacao("linha " + std::to_string(q.linha) + " (" + nome +
                                              "): Y (código 20) sem o X do vértice");
                    vertices.back().Y = Coordenada(q, nome);
                    temY = true;
                } else if (q.codigo == 42 && !vertices.empty()) {
                    bojos.back() = Coordenada(q, nome);
                }
            }
            if (!temY)
                throw TErroImportacao(nome + ": o último vértice não tem Y (código 20)");
            for (TPontoDxf& v : vertices)
                v.Z = elevacao;
            const bool fechada = (flags & 1) && vertices.size() > 2;
            if (vertices.size() < 2)
                continue;
            c.Pontos.push_back(vertices[0]);
            c.LinhasPontos.push_back(linhasVertices[0]);
            const std::size_t segmentos = fechada ? vertices.size() : vertices.size() - 1;
            for (std::size_t k = 0; k < segmentos; ++k) {
                const std::size_t antes = c.Pontos.size();
                Segmento(vertices[k], vertices[(k + 1) % vertices.size()], bojos[k], tolerancia(), c.Pontos);
                conferir(c);
                c.LinhasPontos.resize(c.Pontos.size(), linhasVertices[(k + 1) % vertices.size()]);
                // Points inside an arc come from the vertex that starts it.
                for (std::size_t j = antes; j + 1 < c.Pontos.size(); ++j)
                    c.LinhasPontos[j] = linhasVertices[k];
            }
            c.Fechada = fechada;
            espelhar();
            pontos += c.Pontos.size();
            candidatos.push_back(std::move(c));
        } else if (tipo == "POLYLINE") {
            int flags = 0;
            for (const Par& q : g)
                if (q.codigo == 70)
                    flags = Inteiro(q, nome);
            std::vector<TPontoDxf> vertices;
            std::vector<double> bojos;
            std::vector<std::size_t> linhasVertices;
            // Vertices follow as VERTEX entities up to SEQEND.
            for (;;) {
                const auto v = l.Proximo();
                if (!v || v->codigo != 0)
                    throw TErroImportacao(nome + ": o arquivo termina sem SEQEND");
                if (v->valor == "SEQEND") {
                    Grupos(l);
                    break;
                }
                if (v->valor != "VERTEX")
                    throw TErroImportacao("linha " + std::to_string(v->linha) + " (" + nome +
                                          "): esperado VERTEX ou SEQEND, lido \"" +
                                          std::string(v->valor.substr(0, 40)) + "\"");
                const std::string nomeVertice = "vértice da linha " + std::to_string(v->linha) + " da " + nome;
                TPontoDxf pv;
                double bojo = 0;
                int flagsVertice = 0;
                for (const Par& q : Grupos(l)) {
                    switch (q.codigo) {
                    case 10:
                        pv.X = Coordenada(q, nomeVertice);
                        break;
                    case 20:
                        pv.Y = Coordenada(q, nomeVertice);
                        break;
                    case 30:
                        pv.Z = Coordenada(q, nomeVertice);
                        break;
                    case 42:
                        bojo = Coordenada(q, nomeVertice);
                        break;
                    case 70:
                        flagsVertice = Inteiro(q, nomeVertice);
                        break;
                    default:
                        break;
                    }
                }
                // Meshes and spline frames hold control points, not the line.
                if (!(flagsVertice & (16 | 64 | 128))) {
                    vertices.push_back(pv);
                    bojos.push_back(bojo);
                    linhasVertices.push_back(v->linha);
                }
            }
            if (flags & (16 | 64))
                continue; // a polygon mesh or polyface, not a line
            if (vertices.size() < 2)
                continue;
            const bool tresD = flags & 8;
            const bool fechada = (flags & 1) && vertices.size() > 2;
            c.Pontos.push_back(vertices[0]);
            c.LinhasPontos.push_back(linhasVertices[0]);
            const std::size_t segmentos = fechada ? vertices.size() : vertices.size() - 1;
            for (std::size_t k = 0; k < segmentos; ++k) {
                const std::size_t antes = c.Pontos.size();
                // A 3D polyline has no bulges: its segments are straight whatever a vertex says.
                Segmento(vertices[k], vertices[(k + 1) % vertices.size()], tresD ? 0 : bojos[k], tolerancia(),
                         c.Pontos);
                conferir(c);
                c.LinhasPontos.resize(c.Pontos.size(), linhasVertices[(k + 1) % vertices.size()]);
                for (std::size_t j = antes; j + 1 < c.Pontos.size(); ++j)
                    c.LinhasPontos[j] = linhasVertices[k];
            }
            c.Tridimensional = tresD;
            c.Fechada = fechada;
            if (!tresD)
                espelhar();
            pontos += c.Pontos.size();
            candidatos.push_back(std::move(c));
        }
    }
    if (!achouEntidades)
        throw TErroImportacao("o arquivo não tem a seção ENTITIES de um desenho DXF");
    if (!fim)
        throw TErroImportacao("o desenho termina sem o fim do arquivo (EOF): arquivo truncado?");
    for (TCandidatoDxf& cadeia : EncadearLinhasDxf(linhas))
        candidatos.push_back(std::move(cadeia));
    // The program's own drawing of a wide section states its vertical exaggeration: its section line reads true.
    if (exagero > 1) {
        leitura.ExageroVertical = exagero;
        for (TCandidatoDxf& c : candidatos)
            if (MesmaCamada(c.Camada, "SECAO"))
                for (TPontoDxf& v : c.Pontos)
                    v.Y = baseExagero + (v.Y - baseExagero) / exagero;
    }
    for (TCandidatoDxf& c : candidatos) {
        // Vertices at different heights make a surveyed line: a total station's points, or a civil program's
        // section exported with each point at its elevation.
        const auto [zMin, zMax] = std::minmax_element(c.Pontos.begin(), c.Pontos.end(),
                                                      [](const TPontoDxf& a, const TPontoDxf& b) { return a.Z < b.Z; });
        c.Tridimensional = c.Tridimensional || zMin->Z != zMax->Z;
        // A section drawn in profile runs left to right: a line drawn the other way round is turned. A 3D line
        // keeps the order it was surveyed in.
        if (!c.Tridimensional && c.Pontos.front().X > c.Pontos.back().X) {
            std::reverse(c.Pontos.begin(), c.Pontos.end());
            std::reverse(c.LinhasPontos.begin(), c.LinhasPontos.end());
        }
        c.Comprimento = Comprimento(c.Pontos);
    }
    // Each line's order on its layer, in the file.
    std::stable_sort(candidatos.begin(), candidatos.end(),
                     [](const TCandidatoDxf& a, const TCandidatoDxf& b) { return a.Linha < b.Linha; });
    std::map<std::string, std::size_t> porCamada;
    for (TCandidatoDxf& c : candidatos) {
        std::string chave = c.Camada;
        std::transform(chave.begin(), chave.end(), chave.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        c.Ordem = ++porCamada[chave];
    }
    std::stable_sort(candidatos.begin(), candidatos.end(), [](const TCandidatoDxf& a, const TCandidatoDxf& b) {
        const int pa = Prioridade(a), pb = Prioridade(b);
        return pa != pb ? pa < pb : a.Comprimento > b.Comprimento;
    });
    leitura.Candidatos = std::move(candidatos);
    return leitura;
}

int UnidadesDoDesenhoDxf(std::string_view texto) {
    Leitor l(texto);
    while (auto p = l.Proximo()) {
        if (p->codigo == 2 && p->valor == "ENTITIES")
            break; // the header is over
        if (p->codigo == 9 && p->valor == "$INSUNITS") {
            const auto v = l.Proximo();
            return v && v->codigo == 70 ? Inteiro(*v, "variável $INSUNITS") : -1;
        }
    }
    return -1;
}

std::vector<TCandidatoDxf> LerCandidatosDxf(std::string_view texto) {
    return LerDesenhoDxf(texto).Candidatos;
}

} // namespace sulvo
