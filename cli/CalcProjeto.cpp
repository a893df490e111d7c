// sulvo-calc --projeto: opens a project file with the window's own reader, calculates one calculation of it (the
// first regular, the first irregular or one named) or all of them, prints the same JSON as the section
// calculators and, with --gravar, writes the whole project back with the window's writer, so projects can be
// recalculated in batch.
#include "cli/Argumentos.h"
#include "cli/CriteriosCli.h"
#include "cli/Json.h"
#include "cli/Saida.h"
#include "cli/ScriptedPrompt.h"
#include "cli/Usage.h"
#include "project/ArquivoProjeto.h"
#include "project/Projeto.h"
#include "project/Regional.h"
#include "report/TabelaCurva.h"
#include "report/URelatorio.h"
#ifdef SULVO_CALC_RELATORIO
#include "cli/RelatorioCli.h"
#endif

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace sulvo::cli {
namespace {

// A JSON list of already written items.
std::string ListaJson(const std::vector<std::string>& itens) {
    std::string lista = "[";
    for (const std::string& item : itens) {
        if (lista.size() > 1)
            lista += ", ";
        lista += item;
    }
    return lista + "]";
}

// One calculation as --listar names it; the whole project's output adds its results.
JsonObject ItemDaLista(const TCalculo& c, std::size_t posicao) {
    JsonObject item;
    item.Inteiro("n", static_cast<long long>(posicao));
    item.Texto("nome", c.Nome);
    item.Texto("tipo", c.Secao().Descricao().Nome);
    item.Booleano("calculado", c.Calculado);
    return item;
}

std::string Listar(const TProjeto& p) {
    std::vector<std::string> itens;
    for (std::size_t k = 0; k < p.Tamanho(); ++k)
        itens.push_back(ItemDaLista(p.Calculo(k), k + 1).Fechar());
    return ListaJson(itens);
}

// The calculation --regular, --irregular or --calculo names; -1 when none of them is given (the whole project).
// --calculo takes a name first, then a position counted from 1.
int Escolhido(const Argumentos& args, const TProjeto& p) {
    if (args.regular) {
        const int i = p.PrimeiroRegular();
        if (i < 0)
            throw UsageError("o projeto não tem cálculo de seção regular");
        return i;
    }
    if (args.irregular) {
        const int i = p.Primeiro(TipoCalculo::Irregular);
        if (i < 0)
            throw UsageError("o projeto não tem cálculo de seção irregular");
        return i;
    }
    if (!args.calculo)
        return -1;
    const std::string& nome = *args.calculo;
    for (std::size_t k = 0; k < p.Tamanho(); ++k)
        if (p.Calculo(k).Nome == nome)
            return static_cast<int>(k);
    const bool numero = !nome.empty() && nome.size() < 10 &&
                        std::all_of(nome.begin(), nome.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (numero && std::stoi(nome) >= 1 && std::stoul(nome) <= p.Tamanho())
        return std::stoi(nome) - 1;
    throw UsageError("o projeto não tem o cálculo " + nome + " (--listar mostra os cálculos)");
}

// The JSON (or, with --csv, the curve's table) of a surveyed calculation the project's own calculation solved.
std::string SaidaIrregular(const TCalculo& c, bool ok, bool curva, bool csv,
                           const std::vector<std::string>& mensagens) {
    if (csv)
        return ok ? TabelaCurva(c.Curva, SeparadorDecimalDaExecucao(), ';') : std::string();
    return JsonIrregular(*c.Irregular(), ok, mensagens, curva ? &c.Curva : nullptr, ok ? &c.Metodos : nullptr);
}

// criterios= (and revestimento=) put a set of the installation folder in place of the rules the calculation keeps;
// the lining gives a regular section its n and band, as for a section given on the command line. A surveyed
// section keeps the n of its intervals: the lining gives the velocity limits.
void AplicarCriterios(TCalculo& c, const std::optional<TEscolhaCriterios>& escolha) {
    if (!escolha)
        return;
    c.Regras.Conjunto = escolha->Conjunto;
    c.Regras.Revestimento = escolha->Revestimento ? escolha->Revestimento->Nome : std::string();
    if (escolha->Revestimento && !c.Irregular()) {
        const TRevestimento& r = *escolha->Revestimento;
        c.Secao().n = r.n;
        c.Secao().FaixaN = r.Faixa();
    }
}

// Calculates one calculation of the project; its results are its own only when the engine stored them. A
// calculation that keeps a criteria set is checked against it, its "verificacao" in the JSON.
bool Calcular(TCalculo& c, const Argumentos& args, std::vector<TPontoCurva>& curva, std::string& saida,
              const std::string& arquivo) {
    ScriptedPrompt prompt(args.sim);
    bool ok = false;
    if (c.Irregular()) {
        const bool calculou = Resolver(c, prompt) && c.Irregular()->A > 0;
        std::vector<std::string> mensagens = prompt.Mensagens();
        ok = ResultadoAceito(*c.Irregular(), calculou, mensagens);
        saida = SaidaIrregular(c, ok, args.curva, args.csv, mensagens);
        if (ok)
            curva = c.Curva;
    } else {
        ok = CalcularComChecagem(c, prompt, saida);
    }
    if (!ok) {
        c.Invalidar();
        // Whatever else was asked, the engine's reason is what the user needs to read.
        for (const std::string& m : prompt.Mensagens())
            std::cerr << "sulvo-calc: " << arquivo << ": " << c.Nome << ": " << m << '\n';
        // A value refused before the engine ran is told in the JSON's messages alone.
        if (prompt.Mensagens().empty())
            std::cerr << "sulvo-calc: " << arquivo << ": " << c.Nome << ": sem resultados (ver \"mensagens\")\n";
    }
    c.Calculado = ok;
    if (c.Regras.Conjunto && !args.csv) {
        TVerificacao verificacao;
        if (const std::optional<TVerificacao> v = VerificacaoDe(c))
            verificacao = *v;
        verificacao.Conjunto = c.Regras.Conjunto->Nome;
        verificacao.Revestimento = c.Regras.Revestimento;
        AnexarVerificacao(saida, verificacao);
    }
    return ok;
}

#ifdef SULVO_CALC_RELATORIO
void EscreverRelatorioDoCalculo(const TCalculo& c, const TProjeto& p, const std::vector<TPontoCurva>& curva,
                                const std::string& arquivo) {
    const std::optional<TVerificacao> verificacao = VerificacaoDe(c);
    const TVerificacao* v = verificacao ? &*verificacao : nullptr;
    if (const TSulvoIrregular* irregular = c.Irregular())
        EscreverRelatorioIrregular(*irregular, curva, p.ID, arquivo, v);
    else
        EscreverRelatorioRegular(c.Secao(), p.ID, arquivo, v);
}
#else
[[noreturn]] void SemRelatorio() {
    throw UsageError("--relatorio não está disponível: este sulvo-calc foi compilado sem Qt (SULVO_GUI=OFF)");
}
#endif

void Gravar(const std::string& arquivo, const TProjeto& p) {
    try {
        EscreverArquivoProjeto(arquivo, p, SeparadorDecimalDaExecucao());
    } catch (const EArquivoProjeto& e) {
        throw UsageError(e.what());
    }
}

// The whole project: every calculation that holds data is calculated; the output lists each one with its
// results. A failed calculation is reported without results and keeps the file from being written back.
int CalcularTodos(const Argumentos& args, TProjeto& p, const std::string& arquivo, const std::string& relatorio,
                  std::string& saida) {
    std::vector<std::string> itens;
    std::vector<std::vector<TPontoCurva>> curvas(p.Tamanho());
    bool todos = true;
    const std::optional<TEscolhaCriterios> criterios = EscolherCriterios(args);
    for (std::size_t k = 0; k < p.Tamanho(); ++k) {
        std::string json;
        // No history here: the project is worked on as read, and written back only with --gravar.
        p.AlterarSemHistorico(p.Calculo(k).Id(), [&](TCalculo& c) {
            AplicarCriterios(c, criterios);
            if (!c.Vazio())
                todos = Calcular(c, args, curvas[k], json, arquivo) && todos;
            else
                c.Invalidar();
        });
        JsonObject item = ItemDaLista(p.Calculo(k), k + 1);
        item.Bruto("resultado", json.empty() ? "null" : json);
        itens.push_back(item.Fechar());
    }
    saida = ListaJson(itens);
    if (args.gravar && todos)
        Gravar(arquivo, p);
    if (!relatorio.empty()) {
#ifdef SULVO_CALC_RELATORIO
        EscreverRelatorioProjeto(p, curvas, relatorio);
#else
        SemRelatorio();
#endif
    }
    return todos ? kOk : kFalhou;
}

// One project: read, calculated, optionally written back and reported into `relatorio`.
int CalcularUmProjeto(const Argumentos& args, const std::string& arquivo, const std::string& relatorio,
                      std::string& saida) {
    TProjeto p;
    bool leuCerto = false;
    try {
        LerArquivoProjeto(arquivo, p, leuCerto);
    } catch (const EArquivoProjeto& e) {
        throw UsageError(e.what());
    }
    if (args.listar) {
        saida = Listar(p);
        return kOk;
    }
    const int escolhido = Escolhido(args, p);
    if (escolhido < 0)
        return CalcularTodos(args, p, arquivo, relatorio, saida);

    const TCalculo& c = p.Calculo(static_cast<std::size_t>(escolhido));
    if (args.curva && !c.Irregular())
        throw UsageError("--curva vale só para um cálculo de seção irregular");
    std::vector<TPontoCurva> curva;
    bool calculou = false;
    p.AlterarSemHistorico(c.Id(), [&](TCalculo& calculo) {
        AplicarCriterios(calculo, EscolherCriterios(args));
        calculou = Calcular(calculo, args, curva, saida, arquivo);
    });
    if (!calculou)
        return kFalhou;
    // A failed calculation is neither written back nor reported: the file keeps the last good results.
    if (args.gravar)
        Gravar(arquivo, p);
    if (!relatorio.empty()) {
#ifdef SULVO_CALC_RELATORIO
        EscreverRelatorioDoCalculo(c, p, curva, relatorio);
#else
        SemRelatorio();
#endif
    }
    return kOk;
}

} // namespace

int CalcularProjeto(const Argumentos& args, std::string& saida) {
    if (args.canal) {
        if (args.regular || args.irregular || args.calculo || args.listar || args.gravar || args.relatorio ||
            args.curva || !args.campos.empty() || args.pontos || !args.maisProjetos.empty())
            throw UsageError("--canal vai só com --projeto e, se quiser, --csv");
        TProjeto p;
        bool leuCerto = false;
        try {
            LerArquivoProjeto(*args.projeto, p, leuCerto);
        } catch (const EArquivoProjeto& e) {
            throw UsageError(e.what());
        }
        const int i = p.IndiceCanal(*args.canal);
        if (i < 0)
            throw UsageError("--canal: o projeto não tem o canal \"" + *args.canal + "\"");
        const TCanal& canal = p.Canais()[static_cast<std::size_t>(i)];
        if (const std::string defeito = VerificarRota(canal.Rota); !defeito.empty())
            throw UsageError("--canal: " + canal.Nome + ": " + defeito);
        return SaidaCanal(canal.Rota, canal.Passos, args.csv, saida);
    }
    const int escolhas = int(args.regular) + int(args.irregular) + int(args.calculo.has_value());
    if (escolhas > 1)
        throw UsageError("--regular, --irregular e --calculo escolhem um só cálculo: use um deles");
    if (args.listar && (escolhas > 0 || args.gravar || args.relatorio || args.curva))
        throw UsageError("--listar só lista os cálculos do projeto");
    if (!args.listar && escolhas == 0 && !args.relatorio && !args.gravar)
        throw UsageError("--projeto precisa de --regular, --irregular, --calculo, --listar, --relatorio ou --gravar");
    if (!args.campos.empty() || args.pontos)
        throw UsageError("--projeto lê os dados do arquivo: sem CAMPO=VALOR nem --pontos");
    if (args.curva && (args.regular || escolhas == 0))
        throw UsageError("--curva vale só para um cálculo de seção irregular");
    if (!args.relatorio)
        return CalcularUmProjeto(args, *args.projeto, "", saida);

    std::vector<std::string> projetos{*args.projeto};
    projetos.insert(projetos.end(), args.maisProjetos.begin(), args.maisProjetos.end());
    namespace fs = std::filesystem;
    const fs::path destino(*args.relatorio);
    // Several projects, or an existing folder: one report per project in that folder, named after it.
    const bool pasta = projetos.size() > 1 || fs::is_directory(destino);
    if (pasta && !fs::is_directory(destino))
        throw UsageError("--relatorio: com vários projetos, " + *args.relatorio + " deve ser uma pasta existente");
#ifdef SULVO_CALC_RELATORIO
    SessaoRelatorio sessao;
#endif
    // Every report's name is settled before the first is written: projects of the same file name from
    // different folders get "p.html", "p (2).html" ..., in the order given, instead of overwriting each other.
    std::vector<std::string> relatorios;
    for (const std::string& arquivo : projetos) {
        if (!pasta) {
            relatorios.push_back(destino.string());
            continue;
        }
        const std::string base = fs::path(arquivo).stem().string();
        std::string nome = base + "." + args.formato;
        for (int n = 2; std::find(relatorios.begin(), relatorios.end(), (destino / nome).string()) != relatorios.end();
             ++n)
            nome = base + " (" + std::to_string(n) + ")." + args.formato;
        relatorios.push_back((destino / nome).string());
    }
    int status = kOk;
    saida.clear();
    for (std::size_t i = 0; i < projetos.size(); ++i) {
        const std::string& arquivo = projetos[i];
        const std::string& relatorio = relatorios[i];
        std::string json;
        if (CalcularUmProjeto(args, arquivo, relatorio, json) != kOk)
            status = kFalhou;
        if (!saida.empty() && !json.empty())
            saida += '\n';
        saida += json;
    }
    return status;
}

} // namespace sulvo::cli
