#include "intercambio/Importacao.h"

#include "common/NumberFormat.h"
#include "intercambio/Dxf.h"
#include "intercambio/HecRas.h"
#include "intercambio/Planilha.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace sulvo {
namespace {

std::string Extensao(std::string_view caminho) {
    std::string e = std::filesystem::path(caminho).extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

bool ComecaCom(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// The first two group lines of an ASCII DXF: "0" and "SECTION", in any indentation.
bool PareceDxf(std::string_view c) {
    std::size_t i = 0;
    auto linha = [&]() -> std::string_view {
        if (i >= c.size())
            return {};
        const std::size_t fim = std::min(c.find('\n', i), c.size());
        std::string_view l = c.substr(i, fim - i);
        i = fim + 1;
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t'))
            l.remove_prefix(1);
        while (!l.empty() && (l.back() == ' ' || l.back() == '\r' || l.back() == '\t'))
            l.remove_suffix(1);
        return l;
    };
    if (ComecaCom(c, "AutoCAD Binary DXF"))
        return true;
    return linha() == "0" && linha() == "SECTION";
}

std::optional<std::size_t> Escolher(const TEscolherImportacao& escolher, TPerguntaImportacao pergunta,
                                    const std::string& texto, const std::vector<std::string>& opcoes) {
    if (opcoes.size() == 1)
        return 0;
    const auto r = escolher(pergunta, texto, opcoes);
    if (r && *r >= opcoes.size())
        return std::nullopt;
    return r;
}

std::string Medida(double v) {
    return FormatarFixo(v, 2, ',');
}

std::optional<TImportacao> ImportarDxf(std::string_view conteudo, const TOpcoesImportacao& opcoes,
                                       const TEscolherImportacao& escolher) {
    std::vector<TCandidatoDxf> candidatos = LerCandidatosDxf(conteudo);
    if (opcoes.Camada) {
        std::erase_if(candidatos, [&](const TCandidatoDxf& c) { return c.Camada != *opcoes.Camada; });
        if (candidatos.empty())
            throw TErroImportacao("nenhuma polilinha ou linha na camada \"" + *opcoes.Camada + "\"");
        candidatos.resize(1); // the longest of the layer
    }
    if (candidatos.empty())
        throw TErroImportacao("o desenho não tem polilinhas (LWPOLYLINE, POLYLINE) nem linhas (LINE)");
    std::vector<std::string> opcoesTexto;
    for (const TCandidatoDxf& c : candidatos)
        opcoesTexto.push_back("Camada " + c.Camada + ": " + c.Tipo + ", " + std::to_string(c.Pontos.size()) +
                              " pontos, " + Medida(c.Comprimento) + " m");
    const auto k = Escolher(escolher, TPerguntaImportacao::Camada,
                            "O desenho tem várias linhas. Escolha a do levantamento:", opcoesTexto);
    if (!k)
        return std::nullopt;
    const TCandidatoDxf& c = candidatos[*k];
    std::vector<TPontoImportado> pontos;
    for (const TPontoDxf& p : c.Pontos)
        pontos.push_back({p.X, p.Y, 0});
    TImportacao r;
    r.Texto = TextoDosPontos(pontos);
    r.Origem = "DXF: " + c.Tipo + " da camada " + c.Camada + " (linha " + std::to_string(c.Linha) + ")";
    return r;
}

std::optional<TImportacao> ImportarPlanilha(std::string_view conteudo, bool ods, const TOpcoesImportacao& opcoes,
                                            const TEscolherImportacao& escolher) {
    const std::vector<std::string> folhas = FolhasDaPlanilha(conteudo, ods);
    std::optional<std::size_t> k;
    if (opcoes.Folha) {
        const auto f = std::find(folhas.begin(), folhas.end(), *opcoes.Folha);
        if (f == folhas.end())
            throw TErroImportacao("a planilha não tem a folha \"" + *opcoes.Folha + "\"");
        k = static_cast<std::size_t>(f - folhas.begin());
    } else {
        k = Escolher(escolher, TPerguntaImportacao::Folha,
                     "A planilha tem várias folhas. Escolha a do levantamento:", folhas);
    }
    if (!k)
        return std::nullopt;
    TImportacao r;
    r.Texto = TextoDaFolha(conteudo, ods, *k);
    r.Origem = std::string(ods ? "ODS" : "XLSX") + ": folha " + folhas[*k];
    return r;
}

std::optional<TImportacao> ImportarHecRas(const std::string& caminho, std::string_view conteudo,
                                          const TOpcoesImportacao& opcoes, const TEscolherImportacao& escolher) {
    const std::vector<TSecaoHecRas> secoes = LerGeometriaHecRas(conteudo);
    if (secoes.empty())
        throw TErroImportacao("a geometria HEC-RAS não tem seções transversais com pontos (#Sta/Elev=)");
    std::optional<std::size_t> k;
    if (opcoes.Secao) {
        const std::vector<std::size_t> escolhidas = SecoesEscolhidas(secoes, *opcoes.Secao);
        if (escolhidas.empty())
            throw TErroImportacao("a geometria não tem a seção " + *opcoes.Secao);
        if (escolhidas.size() > 1) {
            // One station number in several reaches: each is its own section, and none is picked silently.
            std::string lista;
            for (std::size_t i : escolhidas)
                lista += "\n  " + NomeSecaoHecRas(secoes[i]);
            throw TErroImportacao("a estação " + *opcoes.Secao + " existe em " + std::to_string(escolhidas.size()) +
                                  " trechos; escolha um pela linha da lista (rio, trecho, RS estação):" + lista);
        }
        k = escolhidas.front();
    } else {
        std::vector<std::string> nomes;
        for (const TSecaoHecRas& s : secoes)
            nomes.push_back(NomeSecaoHecRas(s));
        k = Escolher(escolher, TPerguntaImportacao::Secao, "A geometria tem várias seções. Escolha uma:", nomes);
        if (!k)
            return std::nullopt;
    }
    std::optional<bool> us;
    const std::string prj = ProjetoHecRasAoLado(caminho);
    if (!prj.empty()) {
        std::ifstream f(prj, std::ios::binary);
        us = UnidadesUSDoProjeto(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
    }
    if (!us)
        us = opcoes.UnidadesUS;
    if (!us) {
        const auto u = escolher(TPerguntaImportacao::Unidades,
                                "Nenhum projeto HEC-RAS (.prj) ao lado da geometria diz as unidades. Em que unidades "
                                "estão as estacas e cotas?",
                                {"SI (metros)", "Inglesas (pés)"});
        if (!u || *u > 1)
            return std::nullopt;
        us = *u == 1;
    }
    const TSecaoHecRas& s = secoes[*k];
    TImportacao r;
    r.Texto = TextoDosPontos(PontosHecRas(s, *us));
    r.ComCotas = true;
    if (s.Margens) {
        const double f = *us ? 0.3048 : 1.0;
        r.MargemE = s.Margens->first * f;
        r.MargemD = s.Margens->second * f;
    }
    r.Origem = "HEC-RAS: " + NomeSecaoHecRas(s) + (*us ? " (pés convertidos em metros)" : "");
    r.Rio = s.Rio;
    r.Trecho = s.Trecho;
    r.EstacaoRio = s.Estacao;
    const double f = *us ? 0.3048 : 1.0;
    for (const TRestricaoHecRas& h : s.Restricoes)
        r.Restricoes.push_back({h.Tipo, h.XInicio * f, h.XFim * f, h.Cota * f});
    if (!s.NaoUsados.empty()) {
        std::string nomes;
        for (const std::string& n : s.NaoUsados)
            nomes += (nomes.empty() ? "" : ", ") + n;
        r.Avisos.push_back("A seção " + NomeSecaoHecRas(s) + " traz registros que o cálculo não usa: " + nomes + ".");
    }
    return r;
}

} // namespace

std::vector<TRestricaoSecao> RestricoesNaSecao(const TImportacao& importacao, double estacaInicial,
                                               double cotaReferencia) {
    std::vector<TRestricaoSecao> r;
    for (TRestricaoSecao s : importacao.Restricoes) {
        s.XInicio -= estacaInicial;
        s.XFim -= estacaInicial;
        s.Y -= cotaReferencia;
        r.push_back(s);
    }
    return r;
}

TFormatoLevantamento FormatoDoLevantamento(std::string_view caminho, std::string_view conteudo) {
    const std::string ext = Extensao(caminho);
    if (ComecaCom(conteudo, "PK\x03\x04")) {
        // Both are zip packages; an OpenDocument names its kind in its first, uncompressed part.
        if (conteudo.substr(0, 100).find("mimetypeapplication/vnd.oasis.opendocument") != std::string_view::npos)
            return TFormatoLevantamento::Ods;
        return ext == ".ods" ? TFormatoLevantamento::Ods : TFormatoLevantamento::Xlsx;
    }
    if (PareceDxf(conteudo) || ext == ".dxf")
        return TFormatoLevantamento::Dxf;
    const bool extensaoHecRas = ext.size() == 4 && ext[1] == 'g' && std::isdigit(static_cast<unsigned char>(ext[2])) &&
                                std::isdigit(static_cast<unsigned char>(ext[3]));
    if (ComecaCom(conteudo, "Geom Title=") || (extensaoHecRas && conteudo.find("#Sta/Elev=") != std::string_view::npos))
        return TFormatoLevantamento::HecRas;
    if (ext == ".xlsx")
        return TFormatoLevantamento::Xlsx;
    if (ext == ".ods")
        return TFormatoLevantamento::Ods;
    return TFormatoLevantamento::Texto;
}

std::optional<TImportacao> ImportarLevantamento(const std::string& caminho, std::string_view conteudo,
                                                const TOpcoesImportacao& opcoes, const TEscolherImportacao& escolher) {
    switch (FormatoDoLevantamento(caminho, conteudo)) {
    case TFormatoLevantamento::Dxf:
        return ImportarDxf(conteudo, opcoes, escolher);
    case TFormatoLevantamento::Xlsx:
        return ImportarPlanilha(conteudo, false, opcoes, escolher);
    case TFormatoLevantamento::Ods:
        return ImportarPlanilha(conteudo, true, opcoes, escolher);
    case TFormatoLevantamento::HecRas:
        return ImportarHecRas(caminho, conteudo, opcoes, escolher);
    case TFormatoLevantamento::Texto:
        break;
    }
    TImportacao r;
    r.Texto = std::string(conteudo);
    return r;
}

} // namespace sulvo
