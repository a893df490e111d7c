// Saving and opening a whole project as the number of surveyed points grows: one read of the old
// file, the merge in memory and one atomic write per save; one read and one parse per open.
#include "project/ArquivoProjeto.h"

#include "bench/ExecutarBench.h"
#include "common/Alocador.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace sulvo;

namespace {

// A project of a trapezoidal canal and a surveyed river section of `pontos` points.
TProjeto Projeto(int pontos) {
    TProjeto p;
    p.ID = {"Canal Norte", "Irrigação São Francisco", "Petrolina", "PE", "José", "08/12/2026"};
    TCalculo canal(TipoCalculo::Trapezoidal, "Canal");
    auto& tra = static_cast<TSulvoTrapezoidal&>(canal.Secao());
    tra.Q = 2.5, tra.H = 0.8, tra.I = 0.0005, tra.n = 0.015, tra.b = 1.2, tra.z = 1.5, tra.Regime = "Subcrítico";
    p.Carregar(std::move(canal));
    TCalculo rio(TipoCalculo::Irregular, "Rio");
    // A surveyed river bed: irregular coordinates, so every real needs its full 15 digits.
    for (int k = 0; k < pontos; ++k) {
        double x = 0.37 * k + 0.001 * std::sin(k);
        double y = k == 0 || k == pontos - 1 ? 0.0 : -2.0 - std::sin(0.01 * k) - 0.123456789 * (k % 7);
        rio.Irregular()->Pontos.push_back({x, y, 0.015 + 0.0001 * (k % 13)});
    }
    rio.LarguraSecao = rio.Irregular()->Pontos.empty() ? 0 : rio.Irregular()->Pontos.back().X;
    p.Carregar(std::move(rio));
    return p;
}

const std::vector<TPontoSecao>& PontosDoRio(const TProjeto& p) {
    return p.Calculo(static_cast<std::size_t>(p.Primeiro(TipoCalculo::Irregular))).Irregular()->Pontos;
}

std::string ArquivoTemporario() {
    return (std::filesystem::temp_directory_path() / ("sulvo-bench-" + std::to_string(::getpid()) + ".svo")).string();
}

void BM_SalvarSobreOAnterior(benchmark::State& state) {
    const TProjeto p = Projeto(static_cast<int>(state.range(0)));
    std::string caminho = ArquivoTemporario();
    EscreverArquivoProjeto(caminho, p, ',');
    for (auto _ : state)
        EscreverArquivoProjeto(caminho, p, ',');
    state.SetComplexityN(state.range(0));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(caminho));
    std::filesystem::remove(caminho);
}

void BM_SalvarArquivoNovo(benchmark::State& state) {
    const TProjeto p = Projeto(static_cast<int>(state.range(0)));
    std::string caminho = ArquivoTemporario();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(caminho);
        state.ResumeTiming();
        EscreverArquivoProjeto(caminho, p, ',');
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(caminho);
}

void BM_Abrir(benchmark::State& state) {
    const TProjeto p = Projeto(static_cast<int>(state.range(0)));
    std::string caminho = ArquivoTemporario();
    EscreverArquivoProjeto(caminho, p, ',');
    for (auto _ : state) {
        // A new document per open, as the window resets its own before reading.
        TProjeto lido;
        bool leuCerto = false;
        LerArquivoProjeto(caminho, lido, leuCerto);
        benchmark::DoNotOptimize(lido.Tamanho());
        if (!leuCerto || lido.Tamanho() != 2 || PontosDoRio(lido).size() != PontosDoRio(p).size())
            state.SkipWithError("project not read back");
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(caminho);
}

// One edit of the surveyed section and its undo: each step of the history holds the calculation as it was and
// as it became, so the cost grows with the survey.
void BM_AlterarEDesfazer(benchmark::State& state) {
    TProjeto p = Projeto(static_cast<int>(state.range(0)));
    const std::uint64_t rio = p.Calculo(1).Id();
    double q = 1;
    for (auto _ : state) {
        p.Alterar(rio, "Alterar Vazão", [&](TCalculo& c) { c.Secao().Q = q; });
        p.Desfazer();
        q += 1;
    }
    if (p.Calculo(1).Secao().Q != 0 || !p.PodeRefazer())
        state.SkipWithError("the edit was not undone");
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_SalvarSobreOAnterior)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_SalvarArquivoNovo)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Abrir)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_AlterarEDesfazer)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond)->Complexity();

// The allocator is set as the program sets it at start, so a large project is measured as it is opened in it.
int main(int argc, char** argv) {
    ConfigurarAlocador();
    return ExecutarBenchmarks(argc, argv);
}
