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

bool MesmaCamada(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Lista(const std::vector<std::string>& nomes) {
    std::string t;
    for (const std::string& n : nomes)
        t += (t.empty() ? "" : ", ") + n;
    return t;
}

std::string Medida(double v) {
    return FormatarFixo(v, 2, ',');
}

std::optional<TImportacao> ImportarDxf(std::string_view conteudo, const TOpcoesImportacao& opcoes,
                                       const TEscolherImportacao& escolher) {
    // The unit first: it sets the chords of the arcs and the lengths listed. A drawing that declares none is read
    // in metres, as the program's own drawings are.
    if (conteudo.substr(0, 18) == "AutoCAD Binary DXF")
        LerDesenhoDxf(conteudo); // refused with its own message
    const int declarada = UnidadesDoDesenhoDxf(conteudo);
    const bool comUnidade = MetrosPorUnidadeDxf(declarada).has_value();
    int unidade = comUnidade ? declarada : 6;
    if (opcoes.UnidadeDesenho) {
        if (!MetrosPorUnidadeDxf(*opcoes.UnidadeDesenho))
            throw TErroImportacao("unidade de desenho desconhecida (" + std::to_string(*opcoes.UnidadeDesenho) + ")");
        unidade = *opcoes.UnidadeDesenho;
    } else if (escolher) {
        std::vector<int> codigos{unidade};
        for (const char* s : {"m", "mm", "cm", "in", "ft"})
            if (const int c = *UnidadeDxfDaSigla(s); c != unidade)
                codigos.push_back(c);
        std::vector<std::string> nomes;
        for (const int c : codigos)
            nomes.push_back(
                NomeUnidadeDxf(c) + " (" + SiglaUnidadeDxf(c) + ")" +
                (c == unidade ? (comUnidade ? ", a declarada no desenho" : ", o desenho não declara") : ""));
        const auto k = escolher(TPerguntaImportacao::UnidadesDesenho,
                                comUnidade ? "O desenho declara as coordenadas em " + NomeUnidadeDxf(declarada) +
                                                 " ($INSUNITS " + std::to_string(declarada) + "). Em que unidade estão?"
                                           : "O desenho não declara a unidade das coordenadas ($INSUNITS). Em que "
                                             "unidade estão?",
                                nomes);
        if (!k || *k >= codigos.size())
            return std::nullopt;
        unidade = codigos[*k];
    }
    const double f = *MetrosPorUnidadeDxf(unidade);
    std::vector<TCandidatoDxf> candidatos = LerDesenhoDxf(conteudo, f).Candidatos;
    if (opcoes.Camada) {
        std::erase_if(candidatos, [&](const TCandidatoDxf& c) { return !MesmaCamada(c.Camada, *opcoes.Camada); });
        if (candidatos.empty())
            throw TErroImportacao("nenhuma polilinha, arco ou linha na camada \"" + *opcoes.Camada + "\"");
        if (opcoes.Entidade) {
            const auto e = std::find_if(candidatos.begin(), candidatos.end(),
                                        [&](const TCandidatoDxf& c) { return c.Ordem == *opcoes.Entidade; });
            if (e == candidatos.end())
                throw TErroImportacao("a camada \"" + *opcoes.Camada + "\" tem " + std::to_string(candidatos.size()) +
                                      (candidatos.size() == 1 ? " linha" : " linhas") + ", não a " +
                                      std::to_string(*opcoes.Entidade) + "ª");
            candidatos = {*e};
        } else {
            candidatos.resize(1); // the layer's likeliest: its longest open line
        }
    } else if (opcoes.Entidade) {
        throw TErroImportacao("a ordem da linha vale numa camada: diga também a camada");
    }
    if (candidatos.empty())
        throw TErroImportacao("o desenho não tem polilinhas (LWPOLYLINE, POLYLINE), arcos (ARC) nem linhas (LINE)");
    std::vector<std::string> opcoesTexto;
    for (const TCandidatoDxf& c : candidatos)
        opcoesTexto.push_back("Camada " + c.Camada + ", nº " + std::to_string(c.Ordem) + ": " + c.Tipo +
                              (c.Tridimensional ? " 3D" : "") + (c.Fechada ? " fechada" : "") + ", " +
                              std::to_string(c.Pontos.size()) + " vértices, " + Medida(c.Comprimento * f) +
                              " m, linha " + std::to_string(c.Linha));
    const auto k = Escolher(escolher, TPerguntaImportacao::Camada,
                            "O desenho tem várias linhas. Escolha a do levantamento:", opcoesTexto);
    if (!k)
        return std::nullopt;
    const TCandidatoDxf c = candidatos[*k];
    std::vector<TPontoImportado> pontos;
    for (const auto& [estaca, cota] : PerfilDoCandidato(c, f))
        pontos.push_back({estaca, cota, 0});
    TImportacao r;
    r.Texto = TextoDosPontos(pontos);
    r.ComCotas = c.Tridimensional;
    r.Origem =
        "DXF: " + NomeCandidatoDxf(c) + ", em " + NomeUnidadeDxf(unidade) +
        (opcoes.UnidadeDesenho || unidade != declarada
             ? (comUnidade ? " (o desenho declara " + NomeUnidadeDxf(declarada) + ")" : " (o desenho não declara)")
             : "") +
        (c.Tridimensional ? "; linha 3D: estaca = distância em planta, cota = Z" : "");
    // Line k of the text is the k-th point: named by its vertex and the vertex's line in the file.
    r.Local = [c](const TErroLevantamento& e) -> std::string {
        if (e.Linha == 0 || e.Linha > c.Pontos.size())
            return NomeCandidatoDxf(c);
        return "ponto " + std::to_string(e.Linha) + " da " + NomeCandidatoDxf(c) + ", vértice na linha " +
               std::to_string(c.LinhasPontos[e.Linha - 1]) + " do DXF";
    };
    return r;
}

std::optional<TImportacao> ImportarPlanilha(std::string_view conteudo, bool ods, const TOpcoesImportacao& opcoes,
                                            const TEscolherImportacao& escolher) {
    const std::vector<std::string> folhas = FolhasDaPlanilha(conteudo, ods);
    std::optional<std::size_t> k;
    if (opcoes.Folha) {
        // By its name (the case as written, then any case), else by its order from 1.
        auto f = std::find(folhas.begin(), folhas.end(), *opcoes.Folha);
        if (f == folhas.end())
            f = std::find_if(folhas.begin(), folhas.end(),
                             [&](const std::string& nome) { return MesmaCamada(nome, *opcoes.Folha); });
        if (f != folhas.end()) {
            k = static_cast<std::size_t>(f - folhas.begin());
        } else {
            std::size_t ordem = 0;
            const std::string& t = *opcoes.Folha;
            const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), ordem);
            if (erro != std::errc() || fim != t.data() + t.size() || ordem == 0 || ordem > folhas.size())
                throw TErroImportacao("a planilha não tem a folha \"" + *opcoes.Folha + "\"; tem " +
                                      std::to_string(folhas.size()) + (folhas.size() == 1 ? " folha" : " folhas") +
                                      ": " + Lista(folhas));
            k = ordem - 1;
        }
    } else if (folhas.size() == 1) {
        k = 0;
    } else {
        // A cover sheet, a sheet of notes: only the sheets holding a block of data are offered, when any is.
        constexpr std::size_t kMaximoFolhasExaminadas = 50;
        std::vector<std::size_t> comDados;
        for (std::size_t i = 0; i < folhas.size() && i < kMaximoFolhasExaminadas; ++i) {
            try {
                if (LevantamentoDaFolha(conteudo, ods, i).PrimeiraLinha > 0)
                    comDados.push_back(i);
            } catch (const TErroImportacao&) {
                comDados.push_back(i); // its data may be what is wrong: offered, to be refused with the reason
            }
        }
        if (comDados.empty())
            for (std::size_t i = 0; i < folhas.size(); ++i)
                comDados.push_back(i);
        std::vector<std::string> nomes;
        for (const std::size_t i : comDados)
            nomes.push_back(folhas[i]);
        const auto e = Escolher(escolher, TPerguntaImportacao::Folha,
                                "A planilha tem várias folhas. Escolha a do levantamento:", nomes);
        if (e)
            k = comDados[*e];
    }
    if (!k)
        return std::nullopt;
    const TLevantamentoFolha folha = LevantamentoDaFolha(conteudo, ods, *k);
    TImportacao r;
    r.Texto = folha.Texto;
    r.Origem = std::string(ods ? "ODS" : "XLSX") + ": folha " + folhas[*k];
    if (folha.PrimeiraLinha > 0)
        r.Origem += ", linhas " + std::to_string(folha.PrimeiraLinha) + " a " + std::to_string(folha.UltimaLinha);
    // Line r of the text is row r; the cell is found by the value the refusal quotes, else the row's first field.
    r.Local = [nome = folha.Folha, texto = folha.Texto, coluna0 = folha.PrimeiraColuna](const TErroLevantamento& e) {
        const std::string planilha = "Planilha " + nome;
        if (e.Linha == 0)
            return planilha;
        std::string_view linha = texto;
        for (std::size_t l = 1; l < e.Linha && !linha.empty(); ++l) {
            const std::size_t q = linha.find('\n');
            linha = q == std::string_view::npos ? std::string_view() : linha.substr(q + 1);
        }
        linha = linha.substr(0, linha.find('\n'));
        std::size_t coluna = 0;
        std::size_t campo = 0;
        for (std::size_t i = 0; i <= linha.size(); ++campo) {
            const std::size_t fimCampo = std::min(linha.find('\t', i), linha.size());
            const std::string_view valor = linha.substr(i, fimCampo - i);
            if (!valor.empty() && e.Mensagem.find("\"" + std::string(valor) + "\"") != std::string::npos) {
                coluna = campo;
                break;
            }
            i = fimCampo + 1;
        }
        return planilha + ", célula " + NomeColunaPlanilha(coluna0 + coluna) + std::to_string(e.Linha);
    };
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

std::string MensagemDoLevantamento(const TImportacao& importacao, const TErroLevantamento& erro) {
    if (!importacao.Local)
        return "";
    return importacao.Local(erro) + ": " + erro.Mensagem;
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
