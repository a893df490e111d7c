#include "intercambio/HecRas.h"

#include "common/Citacao.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace sulvo {
namespace {

constexpr double kPe = 0.3048; // m per international foot, the foot of HEC-RAS's US customary units
constexpr std::size_t kColuna = 8;
constexpr std::size_t kMaximoPontosHecRas = 1000000; // points of one section, with those put where n changes

std::string_view Aparar(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string Local(std::size_t linha) {
    return "linha " + std::to_string(linha);
}

std::optional<double> Numero(std::string_view s) {
    s = Aparar(s);
    if (s.empty())
        return std::nullopt;
    if (s.front() == '+')
        s.remove_prefix(1);
    double v = 0;
    const auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (erro != std::errc() || fim != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A station or elevation, within what every reader of a survey takes.
std::optional<double> Medida(std::string_view s) {
    const auto v = Numero(s);
    return v && std::abs(*v) <= kMaximoCoordenada ? v : std::nullopt;
}

class Linhas {
public:
    explicit Linhas(std::string_view texto) : texto_(texto) {}
    // The next line without its end; false at the end of the text.
    bool Proxima(std::string_view& linha) {
        if (pos_ >= texto_.size())
            return false;
        const std::size_t fim = std::min(texto_.find('\n', pos_), texto_.size());
        linha = texto_.substr(pos_, fim - pos_);
        if (!linha.empty() && linha.back() == '\r')
            linha.remove_suffix(1);
        pos_ = fim + 1;
        ++numero_;
        return true;
    }
    std::size_t Numero() const { return numero_; }

private:
    std::string_view texto_;
    std::size_t pos_ = 0;
    std::size_t numero_ = 0;
};

// The count after a table's keyword: "#Sta/Elev= 89 " or "#Mann= 3 , 0 , 0 ".
std::size_t Contagem(std::string_view resto, std::size_t linha, std::string_view chave) {
    const std::string_view primeiro = Aparar(resto.substr(0, resto.find(',')));
    const auto v = Numero(primeiro);
    if (!v || *v < 0 || *v > 100000 || *v != std::floor(*v)) // range first: a huge count overflows any integer
        throw TErroImportacao(Local(linha) + ": contagem inválida em " + std::string(chave) + " \"" +
                              Citacao(primeiro) + "\"");
    return static_cast<std::size_t>(*v);
}

// The next line of a table of `quantos` values of `chave`; the file may not end before it.
std::string_view LinhaDaTabela(Linhas& linhas, std::size_t quantos, std::string_view chave) {
    std::string_view linha;
    if (!linhas.Proxima(linha))
        throw TErroImportacao(Local(linhas.Numero()) + ": o arquivo termina antes dos " + std::to_string(quantos) +
                              " valores de " + std::string(chave));
    return linha;
}

// The number in the 8-character column of a table line that starts at `coluna`.
double ValorDaColuna(const Linhas& linhas, std::size_t coluna, std::string_view campo, std::string_view chave) {
    const auto v = Medida(campo);
    if (!v)
        throw TErroImportacao(Local(linhas.Numero()) + ", coluna " + std::to_string(coluna + 1) +
                              ": valor inválido em " + std::string(chave) + " \"" + Citacao(Aparar(campo)) + "\"");
    return *v;
}

// `quantos` numbers in 8-character columns on the lines that follow the keyword.
std::vector<double> Tabela(Linhas& linhas, std::size_t quantos, std::string_view chave) {
    std::vector<double> valores;
    valores.reserve(quantos);
    while (valores.size() < quantos) {
        const std::string_view linha = LinhaDaTabela(linhas, quantos, chave);
        if (Aparar(linha).empty())
            throw TErroImportacao(Local(linhas.Numero()) + ": linha vazia no meio da tabela " + std::string(chave));
        for (std::size_t c = 0; c < linha.size() && valores.size() < quantos; c += kColuna) {
            const std::string_view campo = linha.substr(c, kColuna);
            if (Aparar(campo).empty() && c + kColuna >= linha.size())
                break; // trailing blanks
            valores.push_back(ValorDaColuna(linhas, c, campo, chave));
        }
    }
    return valores;
}

// `quantos` numbers in 8-character columns where a blank column is a value not given (NaN): the tables of
// ineffective areas and obstructions leave an elevation blank for "no limit".
std::vector<double> TabelaComVazios(Linhas& linhas, std::size_t quantos, std::string_view chave) {
    std::vector<double> valores;
    valores.reserve(quantos);
    while (valores.size() < quantos) {
        std::string_view linha = LinhaDaTabela(linhas, quantos, chave);
        while (!linha.empty() && (linha.back() == ' ' || linha.back() == '\t'))
            linha.remove_suffix(1);
        for (std::size_t c = 0; c < linha.size() && valores.size() < quantos; c += kColuna) {
            const std::string_view campo = Aparar(linha.substr(c, kColuna));
            valores.push_back(campo.empty() ? std::numeric_limits<double>::quiet_NaN()
                                            : ValorDaColuna(linhas, c, campo, chave));
        }
        // A line cut short leaves the rest of its last triple blank.
        while (valores.size() < quantos && valores.size() % 3 != 0)
            valores.push_back(std::numeric_limits<double>::quiet_NaN());
    }
    return valores;
}

// The comma-separated fields of a record ("Levee=-1,265.57,69.29,-1,342.86,69.37,,").
std::vector<std::string_view> Campos(std::string_view resto) {
    std::vector<std::string_view> campos;
    for (;;) {
        const std::size_t v = resto.find(',');
        campos.push_back(Aparar(resto.substr(0, v)));
        if (v == std::string_view::npos || campos.size() > 64)
            return campos;
        resto.remove_prefix(v + 1);
    }
}

// Areas of "#XS Ineff=" or "#Block Obstruct=": count and mode ("2 , 0": two areas, 0 for the left and right areas of
// the "normal" mode, -1 for areas anywhere), then start, end and elevation of each. In the normal mode a start of 0
// is the section's left end and an end of 0 its right end; both 0 is an area not given. A blank elevation has no
// limit: the area never becomes effective.
void LerAreas(Linhas& linhas, std::string_view resto, std::string_view chave, TTipoRestricao tipo, TSecaoHecRas* atual,
              std::vector<std::size_t>& lidas) {
    lidas.clear();
    const std::size_t n = Contagem(resto, linhas.Numero(), chave);
    const std::vector<std::string_view> campos = Campos(resto);
    const bool normal = campos.size() < 2 || Numero(campos[1]).value_or(0) == 0;
    const std::vector<double> v = TabelaComVazios(linhas, 3 * n, chave);
    if (!atual)
        return;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < n; ++k) {
        double inicio = std::isnan(v[3 * k]) ? 0 : v[3 * k];
        double fim = std::isnan(v[3 * k + 1]) ? 0 : v[3 * k + 1];
        if (normal) {
            if (inicio == 0 && fim == 0)
                continue;
            if (inicio == 0)
                inicio = -kInf;
            if (fim == 0)
                fim = kInf;
        }
        TRestricaoHecRas r;
        r.Tipo = tipo;
        r.XInicio = std::min(inicio, fim);
        r.XFim = std::max(inicio, fim);
        r.Cota = v[3 * k + 2];
        lidas.push_back(atual->Restricoes.size());
        atual->Restricoes.push_back(r);
    }
}

// The record's name, for those the calculation does not use: "Exp/Cntr" of "Exp/Cntr=0.3,0.1".
std::optional<std::string> NomeRegistro(std::string_view linha) {
    if (linha.empty() || !(std::isalpha(static_cast<unsigned char>(linha.front())) || linha.front() == '#'))
        return std::nullopt;
    const std::size_t igual = linha.find('=');
    if (igual == std::string_view::npos)
        return std::nullopt;
    return Citacao(Aparar(linha.substr(0, igual)), 60);
}

} // namespace

std::vector<TSecaoHecRas> LerGeometriaHecRas(std::string_view texto) {
    std::vector<TSecaoHecRas> secoes;
    std::string rio, trecho;
    TSecaoHecRas* atual = nullptr;
    bool noBloco = false;     // between a cross-section's "Type RM" record and the blank line that ends its block
    bool naDescricao = false; // between "BEGIN DESCRIPTION:" and "END DESCRIPTION:", free text
    std::vector<std::size_t> inefetivas; // the areas the next "Permanent Ineff=" flags
    Linhas linhas(texto);
    std::string_view linha;
    auto depois = [&](std::string_view chave) -> std::optional<std::string_view> {
        if (linha.substr(0, chave.size()) != chave)
            return std::nullopt;
        return linha.substr(chave.size());
    };
    while (linhas.Proxima(linha)) {
        if (linha.find('\0') != std::string_view::npos)
            throw TErroImportacao(Local(linhas.Numero()) + ": caractere nulo, não é um arquivo de texto");
        if (naDescricao) {
            naDescricao = Aparar(linha) != "END DESCRIPTION:";
            continue;
        }
        if (Aparar(linha) == "BEGIN DESCRIPTION:") {
            naDescricao = true;
            continue;
        }
        if (Aparar(linha).empty()) {
            noBloco = false;
            continue;
        }
        if (const auto resto = depois("River Reach=")) {
            const std::size_t virgula = resto->find(',');
            // Names are shown in the list of sections: a line of megabytes is not a name.
            rio = Citacao(Aparar(resto->substr(0, virgula)), 200);
            trecho =
                virgula == std::string_view::npos ? std::string() : Citacao(Aparar(resto->substr(virgula + 1)), 200);
            atual = nullptr;
            noBloco = false;
        } else if (const auto resto = depois("Type RM Length L Ch R =")) {
            const std::size_t v1 = resto->find(',');
            const auto tipo = Numero(resto->substr(0, v1));
            if (!tipo || v1 == std::string_view::npos)
                throw TErroImportacao(Local(linhas.Numero()) + ": registro \"Type RM Length L Ch R\" sem tipo e "
                                                               "estação do rio");
            atual = nullptr;
            if (*tipo == 1) { // 1 is a cross-section; bridges, culverts, weirs and the rest have other numbers
                const std::string_view depoisTipo = resto->substr(v1 + 1);
                TSecaoHecRas s;
                s.Rio = rio;
                s.Trecho = trecho;
                s.Estacao = std::string(Aparar(depoisTipo.substr(0, depoisTipo.find(','))));
                s.Linha = linhas.Numero();
                if (s.Estacao.empty())
                    throw TErroImportacao(Local(linhas.Numero()) + ": seção transversal sem estação do rio");
                secoes.push_back(std::move(s));
                atual = &secoes.back();
            }
            noBloco = atual != nullptr;
        } else if (const auto resto = depois("#Sta/Elev=")) {
            const std::size_t n = Contagem(*resto, linhas.Numero(), "#Sta/Elev=");
            const std::vector<double> v = Tabela(linhas, 2 * n, "#Sta/Elev=");
            if (atual)
                for (std::size_t k = 0; k < n; ++k)
                    atual->Pontos.emplace_back(v[2 * k], v[2 * k + 1]);
        } else if (const auto resto = depois("#Mann=")) {
            const std::size_t n = Contagem(*resto, linhas.Numero(), "#Mann=");
            const std::size_t inicio = linhas.Numero();
            const std::vector<double> v = Tabela(linhas, 3 * n, "#Mann=");
            if (atual) {
                for (std::size_t k = 0; k < n; ++k) {
                    if (!(v[3 * k + 1] > 0) || v[3 * k + 1] >= 1)
                        throw TErroImportacao(Local(inicio) + ": n de Manning fora de 0 a 1 em #Mann= (" +
                                              NumeroExato(v[3 * k + 1]) + ")");
                    atual->Manning.emplace_back(v[3 * k], v[3 * k + 1]);
                }
            }
        } else if (const auto resto = depois("Bank Sta=")) {
            const std::size_t virgula = resto->find(',');
            const auto e = Medida(resto->substr(0, virgula));
            const auto d = virgula == std::string_view::npos ? std::nullopt : Medida(resto->substr(virgula + 1));
            if (!e || !d || *d < *e)
                throw TErroImportacao(Local(linhas.Numero()) +
                                      ": \"Bank Sta=\" espera as duas margens, esquerda "
                                      "e direita: \"" +
                                      Citacao(Aparar(*resto)) + "\"");
            if (atual)
                atual->Margens = std::pair{*e, *d};
        } else if (const auto resto = depois("Levee=")) {
            // Left flag, station and crest, right flag, station and crest, then the failure elevations; -1 marks a
            // levee that is there.
            const std::vector<std::string_view> c = Campos(*resto);
            auto campo = [&](std::size_t k) { return k < c.size() ? Medida(c[k]) : std::nullopt; };
            for (std::size_t lado = 0; lado < 2 && atual; ++lado) {
                const auto marca = campo(3 * lado);
                const auto estaca = campo(3 * lado + 1);
                const auto cota = campo(3 * lado + 2);
                if (!marca || *marca != -1)
                    continue;
                if (!estaca || !cota)
                    throw TErroImportacao(Local(linhas.Numero()) + ": \"Levee=\" sem estaca ou cota do dique");
                atual->Restricoes.push_back({lado == 0 ? TTipoRestricao::DiqueEsquerdo : TTipoRestricao::DiqueDireito,
                                             *estaca, *estaca, *cota});
            }
            if (atual && ((c.size() > 6 && !c[6].empty()) || (c.size() > 7 && !c[7].empty())))
                atual->NaoUsados.push_back("Levee (cota de ruptura)");
        } else if (const auto resto = depois("#XS Ineff=")) {
            LerAreas(linhas, *resto, "#XS Ineff=", TTipoRestricao::Inefetiva, atual, inefetivas);
        } else if (depois("Permanent Ineff=")) {
            // One T or F a column for each area of the "#XS Ineff=" above, on the lines that follow.
            std::size_t lidos = 0;
            std::string_view l;
            while (lidos < inefetivas.size() && linhas.Proxima(l)) {
                for (std::size_t c = 0; c < l.size() && lidos < inefetivas.size(); c += kColuna) {
                    const std::string_view marca = Aparar(l.substr(c, kColuna));
                    if (marca != "T" && marca != "F")
                        throw TErroImportacao(Local(linhas.Numero()) + ": \"Permanent Ineff=\" espera T ou F, lido \"" +
                                              Citacao(marca) + "\"");
                    if (marca == "T" && atual)
                        atual->Restricoes[inefetivas[lidos]].Tipo = TTipoRestricao::InefetivaPermanente;
                    ++lidos;
                }
            }
            inefetivas.clear();
        } else if (const auto resto = depois("#Block Obstruct=")) {
            std::vector<std::size_t> lidas;
            LerAreas(linhas, *resto, "#Block Obstruct=", TTipoRestricao::Obstrucao, atual, lidas);
        } else if (atual && noBloco) {
            const auto nome = NomeRegistro(linha);
            if (nome && atual->NaoUsados.size() < 64 &&
                std::find(atual->NaoUsados.begin(), atual->NaoUsados.end(), *nome) == atual->NaoUsados.end())
                atual->NaoUsados.push_back(*nome);
        }
    }
    std::erase_if(secoes, [](const TSecaoHecRas& s) { return s.Pontos.empty(); });
    // Areas "to the end" of the section stop at its first or last station; an area without an elevation limit never
    // becomes effective, and an obstruction without one is blocked up to the highest ground.
    for (TSecaoHecRas& s : secoes) {
        double alto = s.Pontos.front().second;
        for (const auto& p : s.Pontos)
            alto = std::max(alto, p.second);
        for (TRestricaoHecRas& r : s.Restricoes) {
            r.XInicio = std::max(r.XInicio, s.Pontos.front().first);
            r.XFim = std::min(r.XFim, s.Pontos.back().first);
            if (std::isnan(r.Cota)) {
                r.Cota = alto;
                if (r.Tipo == TTipoRestricao::Inefetiva)
                    r.Tipo = TTipoRestricao::InefetivaPermanente;
            }
        }
    }
    return secoes;
}

std::optional<bool> UnidadesUSDoProjeto(std::string_view prj) {
    Linhas linhas(prj);
    std::string_view linha;
    while (linhas.Proxima(linha)) {
        const std::string_view l = Aparar(linha);
        if (l == "English Units")
            return true;
        if (l == "SI Units")
            return false;
    }
    return std::nullopt;
}

std::string ProjetoHecRasAoLado(const std::string& caminhoGeometria) {
    namespace fs = std::filesystem;
    const fs::path g(caminhoGeometria);
    auto ler = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    };
    fs::path mesmoNome = g;
    mesmoNome.replace_extension(".prj");
    std::error_code erro;
    if (fs::is_regular_file(mesmoNome, erro) && ler(mesmoNome).find("Proj Title=") != std::string::npos)
        return mesmoNome.string();
    // A folder may also hold a map projection's .prj: only a HEC-RAS project lists its geometry files. A project
    // of another name speaks of its own geometry (its name with that extension); it is this file's project only
    // when that geometry is not there, as after a copy under a new name. Another project's units taken for this
    // geometry would scale it by 0.3048 or its inverse without a word.
    const std::string lista = "Geom File=" + g.extension().string().substr(g.extension().empty() ? 0 : 1);
    const fs::path pasta = g.has_parent_path() ? g.parent_path() : fs::path(".");
    for (const auto& e : fs::directory_iterator(pasta, erro)) {
        if (e.path().extension() != ".prj")
            continue;
        fs::path suaGeometria = e.path();
        suaGeometria.replace_extension(g.extension());
        if (fs::exists(suaGeometria, erro))
            continue;
        const std::string t = ler(e.path());
        if (t.find("Proj Title=") != std::string::npos && t.find(lista) != std::string::npos)
            return e.path().string();
    }
    return {};
}

std::vector<TPontoImportado> PontosHecRas(const TSecaoHecRas& secao, bool unidadesUS) {
    const double f = unidadesUS ? kPe : 1.0;
    // The n in force from station x on: the last change, in the table's order, at or before x (the first one
    // before the first change). The changes sorted by station, each with the latest table position among those
    // up to it, answer that by a binary search instead of a pass over the table for every point.
    const auto& m = secao.Manning;
    std::vector<std::size_t> ordem(m.size());
    for (std::size_t k = 0; k < m.size(); ++k)
        ordem[k] = k;
    std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) { return m[a].first < m[b].first; });
    std::vector<double> quebras(m.size());
    std::vector<std::size_t> ultima(m.size());
    for (std::size_t k = 0; k < ordem.size(); ++k) {
        quebras[k] = m[ordem[k]].first;
        ultima[k] = k == 0 ? ordem[k] : std::max(ultima[k - 1], ordem[k]);
    }
    auto nEm = [&](double x) {
        const std::size_t ate =
            static_cast<std::size_t>(std::upper_bound(quebras.begin(), quebras.end(), x) - quebras.begin());
        return m.empty() ? 0 : ate == 0 ? m.front().second : m[ultima[ate - 1]].second;
    };
    // The changes strictly inside the interval from a to b.
    auto dentro = [&](double a, double b) {
        const auto inicio = std::upper_bound(quebras.begin(), quebras.end(), a);
        return std::pair(inicio, std::max(inicio, std::lower_bound(quebras.begin(), quebras.end(), b)));
    };
    std::vector<TPontoImportado> pontos;
    const auto& p = secao.Pontos;
    if (p.empty())
        return pontos;
    // Stations that go back and forth would put every change into every interval: counted before, not made.
    std::size_t total = p.size();
    for (std::size_t k = 1; k < p.size(); ++k) {
        const auto [inicio, fim] = dentro(p[k - 1].first, p[k].first);
        total += static_cast<std::size_t>(fim - inicio);
        if (total > kMaximoPontosHecRas)
            throw TErroImportacao("seção " + NomeSecaoHecRas(secao) + ": as mudanças de n entre as estacas dariam " +
                                  "mais de " + std::to_string(kMaximoPontosHecRas) + " pontos");
    }
    pontos.reserve(total);
    double anterior = p[0].first; // station, in the file's units, where the current interval starts
    pontos.push_back({p[0].first * f, p[0].second * f, 0});
    for (std::size_t k = 1; k < p.size(); ++k) {
        // Changes of n strictly inside the interval get a point of their own on the ground line.
        const auto [inicio, fim] = dentro(p[k - 1].first, p[k].first);
        for (auto q = inicio; q != fim; ++q) {
            const double estaca = *q;
            const double t = (estaca - p[k - 1].first) / (p[k].first - p[k - 1].first);
            const double cota = p[k - 1].second + t * (p[k].second - p[k - 1].second);
            pontos.push_back({estaca * f, cota * f, nEm(anterior)});
            anterior = estaca;
        }
        pontos.push_back({p[k].first * f, p[k].second * f, nEm(anterior)});
        anterior = p[k].first;
    }
    return pontos;
}

std::string NomeSecaoHecRas(const TSecaoHecRas& secao) {
    std::string nome = secao.Rio;
    if (!secao.Trecho.empty())
        nome += (nome.empty() ? "" : ", ") + secao.Trecho;
    return nome + (nome.empty() ? "" : ", ") + "RS " + secao.Estacao;
}

namespace {

bool MesmaEstacao(std::string_view a, std::string_view b) {
    a = Aparar(a);
    b = Aparar(b);
    if (a == b)
        return true;
    // An interpolated section's station carries a '*' ("60.00*"): the number is the station.
    auto semAsterisco = [](std::string_view e) { return e.ends_with('*') ? e.substr(0, e.size() - 1) : e; };
    const auto x = Numero(semAsterisco(a));
    const auto y = Numero(semAsterisco(b));
    return x && y && *x == *y;
}

std::string_view SemRS(std::string_view s) {
    s = Aparar(s);
    if (s.substr(0, 3) == "RS ")
        s = Aparar(s.substr(3));
    return s;
}

// A fixed 8-character column: the number with as many decimals as fit, right-aligned.
std::string Coluna(double v) {
    for (int casas = 7; casas >= 0; --casas) {
        char buf[64];
        const auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, casas);
        if (erro != std::errc())
            continue;
        std::string t(buf, fim);
        if (casas > 0) { // trailing zeros carry nothing
            while (t.back() == '0')
                t.pop_back();
            if (t.back() == '.')
                t.pop_back();
        }
        if (t == "-0")
            t = "0";
        if (t.size() <= kColuna)
            return std::string(kColuna - t.size(), ' ') + t;
    }
    throw TErroImportacao("o valor " + NumeroExato(v) + " não cabe nas 8 colunas de um número da geometria HEC-RAS");
}

// A table of `porLinha` columns a line.
std::string Tabela(const std::vector<double>& valores, std::size_t porLinha) {
    std::string t;
    for (std::size_t k = 0; k < valores.size(); ++k) {
        t += Coluna(valores[k]);
        if ((k + 1) % porLinha == 0 || k + 1 == valores.size())
            t += '\n';
    }
    return t;
}

} // namespace

std::vector<std::size_t> SecoesEscolhidas(const std::vector<TSecaoHecRas>& secoes, std::string_view escolha) {
    escolha = Aparar(escolha);
    std::vector<std::size_t> r;
    for (std::size_t k = 0; k < secoes.size(); ++k)
        if (NomeSecaoHecRas(secoes[k]) == escolha)
            return {k};
    // River and reach before the first and the last comma; a station alone has no comma.
    const std::size_t primeira = escolha.find(',');
    const std::size_t ultima = escolha.rfind(',');
    const std::string_view estacao = SemRS(primeira == std::string_view::npos ? escolha : escolha.substr(ultima + 1));
    std::optional<std::string_view> rio, trecho;
    if (primeira != std::string_view::npos) {
        rio = Aparar(escolha.substr(0, primeira));
        trecho = primeira == ultima ? std::string_view() : Aparar(escolha.substr(primeira + 1, ultima - primeira - 1));
    }
    for (std::size_t k = 0; k < secoes.size(); ++k) {
        const TSecaoHecRas& s = secoes[k];
        if (!MesmaEstacao(s.Estacao, estacao))
            continue;
        if (rio && (s.Rio != *rio || s.Trecho != *trecho))
            continue;
        r.push_back(k);
    }
    return r;
}

std::string EscreverSecaoHecRas(const std::vector<TPontoSecao>& pontos, std::optional<double> margemE,
                                std::optional<double> margemD, const TExportacaoHecRas& o) {
    if (pontos.size() < 2)
        throw TErroImportacao("a seção precisa de ao menos dois pontos para a geometria HEC-RAS");
    const double f = o.UnidadesUS ? 1 / kPe : 1.0;
    auto estaca = [&](double x) { return (x + o.EstacaInicial) * f; };
    auto cota = [&](double y) { return (y + o.CotaReferencia) * f; };
    // Names are free text up to the comma that parts river and reach; a line break would end the record.
    auto nome = [](std::string s, std::size_t largura) {
        for (char& c : s)
            if (c == ',' || c == '\n' || c == '\r')
                c = ' ';
        if (s.size() < largura)
            s += std::string(largura - s.size(), ' ');
        return s;
    };
    std::string t;
    t += "Geom Title=" + nome(o.Titulo, 0) + "\n";
    t += "Program Version=5.07\n\n";
    t += "River Reach=" + nome(o.Rio, 16) + "," + nome(o.Trecho, 16) + "\n\n";
    t += "Type RM Length L Ch R = 1 ," + nome(o.Estacao, 8) + ",0,0,0\n";
    std::vector<double> se;
    se.reserve(2 * pontos.size());
    for (const TPontoSecao& p : pontos) {
        se.push_back(estaca(p.X));
        se.push_back(cota(p.Y));
    }
    t += "#Sta/Elev= " + std::to_string(pontos.size()) + " \n" + Tabela(se, 10);
    // n by station: where the interval's n changes, the station it starts at; the first interval always.
    std::vector<double> mann;
    for (std::size_t k = 1; k < pontos.size(); ++k)
        if (k == 1 || pontos[k].Rug != pontos[k - 1].Rug) {
            mann.push_back(estaca(pontos[k - 1].X));
            mann.push_back(pontos[k].Rug);
            mann.push_back(0);
        }
    t += "#Mann= " + std::to_string(mann.size() / 3) + " , 0 , 0 \n" + Tabela(mann, 9);
    const double e = margemE.value_or(pontos.front().X);
    const double d = margemD.value_or(pontos.back().X);
    const std::string margem1 = Coluna(estaca(std::min(e, d)));
    const std::string margem2 = Coluna(estaca(std::max(e, d)));
    t += "Bank Sta=" + std::string(Aparar(margem1)) + "," + std::string(Aparar(margem2)) + "\n";
    t += "Exp/Cntr=0.3,0.1\n\n";
    return t;
}

} // namespace sulvo
