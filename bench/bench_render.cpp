// The whole batch render as a user runs it: a new zerk process loads BIG
// (16000 nodes), draws 60 levels in the SVGAHI mode, writes the BMP, exits.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/cp866.h"

extern char** environ;

namespace {

std::string WriteTask() {
  char tmpl[] = "/tmp/zerk-bench-render-XXXXXX";
  std::string dir = ::mkdtemp(tmpl);
  std::string lines[] = {
      std::string("    ****  PCT-файл для программы ZERK ****"_866),
      std::string(ZERK_BENCH_DATA) + std::string("   { Директория для граф.файлов }"_866),
      std::string("SVGAHI   { Устанавливаемый граф.драйвер }"_866),
      std::string(" 1.000E+0000   { Экранный масштаб по вертикали }"_866),
      std::string("BIG.XY   { Имя файла с данными о сетке }"_866),
      std::string("BIG.F2D   { Имя файла с данными о функции }"_866),
      std::string("ИЗОЛИНИИ   { Стиль изображения }"_866),
      std::string("ВЫКЛ.   { Изображать или не изображать сетку }"_866),
      std::string("60   { Кол-во изолиний }"_866),
      std::string("AUTO   { Минимальный уровень }"_866),
      std::string("AUTO   { Максимальный уровень }"_866),
      std::string("AUTO   { Нулевой уровень }"_866),
      std::string(" 1.000E+0000   { Общий относительный масштаб }"_866),
      std::string(" 1.000E+0000   { Относительный масштаб по вертикали }"_866),
      std::string("0   { Положение по X }"_866),
      std::string("0   { Положение по Y }"_866),
      std::string("TOЛЬKO HA ЭKPAH   { Kудa будeт вывoд изoбpaжeния }"_866),
      std::string("ИЗОЛИНИИ НЕ РЕДАКТИРОВАЛИСЬ"_866),
  };
  std::ofstream out(dir + "/BIG.PCT", std::ios::binary);
  for (const auto& l : lines) out << l << "\r\n";
  return dir;
}

void BM_RenderBigProcess(benchmark::State& state) {
  const std::string dir = WriteTask();
  const std::string task = dir + "/BIG.PCT", bmp = dir + "/BIG.BMP";
  const char* argv[] = {ZERK_EXE, "render", task.c_str(), "-o", bmp.c_str(), "--home", ZERK_HOME, nullptr};
  for (auto _ : state) {
    pid_t pid;
    if (::posix_spawn(&pid, ZERK_EXE, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      state.SkipWithError("cannot start zerk");
      break;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("zerk render failed");
      break;
    }
  }
  std::system(("rm -rf " + dir).c_str());
}
BENCHMARK(BM_RenderBigProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A headless start up to the splash screen, which waits for a key: the
// empty script ends the run there (exit code 3).
void BM_StartUpToSplash(benchmark::State& state) {
  char tmpl[] = "/tmp/zerk-bench-start-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  const std::string script = dir + "/empty";
  std::ofstream(script) << "# nothing\n";
  const char* argv[] = {ZERK_EXE, "--home", ZERK_HOME, "--script", script.c_str(), nullptr};
  posix_spawn_file_actions_t quiet;
  ::posix_spawn_file_actions_init(&quiet);
  ::posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid;
    if (::posix_spawn(&pid, ZERK_EXE, &quiet, nullptr, const_cast<char**>(argv), environ) != 0) {
      state.SkipWithError("cannot start zerk");
      break;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 3) {
      state.SkipWithError("zerk did not stop at the splash screen");
      break;
    }
  }
  ::posix_spawn_file_actions_destroy(&quiet);
  std::system(("rm -rf " + dir).c_str());
}
BENCHMARK(BM_StartUpToSplash)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
