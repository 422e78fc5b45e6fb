# Set-up, build, run and test on a fresh Debian 12 machine.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
BENCH_BUILD ?= build-bench
EXAMPLE ?= examples/pass-vantrel.vantrelbin
FUZZ_SECONDS ?= 60
# ccache: CMakeLists.txt passes the compiles through it when installed.
DEB_PACKAGES := g++ cmake ninja-build ccache libgtest-dev qt6-base-dev qt6-svg-dev libgl-dev libqcustomplot-dev
# The tests only: a JSON parser that reads every JSON output back.
DEB_PACKAGES += nlohmann-json3-dev
# The tests of the manual pages: man reads each page and must not warn.
DEB_PACKAGES += man-db groff-base
# For looking at the window without a desktop: xvfb-run, import for screenshots, xdotool to click.
DEB_PACKAGES += xvfb xauth imagemagick openbox xdotool
# Sanitizer builds and libFuzzer: clang and its runtimes.
SANITIZE_DEB_PACKAGES := clang libclang-rt-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps deps-sanitize configure build run test test-sanitize fuzz bench charts screenshots clean

all: build

# Installs the Debian packages of a list, only those missing.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; fi
endef

# The packages the project needs.
deps:
	$(call install_missing,$(DEB_PACKAGES))

deps-sanitize: deps
	$(call install_missing,$(SANITIZE_DEB_PACKAGES))

# Configured again when this file changes, so that its options reach an
# existing build folder (CMake leaves build.ninja alone when nothing changed).
$(BUILD)/build.ninja: Makefile | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release
	@touch $@

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD)

# The window on the example recording; without a display, the headless summary.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/vantrel-decoder $(EXAMPLE); \
	else \
	  echo "no display for the window (xvfb-run make run gives it one); the headless decoder instead:"; \
	  $(BUILD)/vantrel-decode $(EXAMPLE) && $(BUILD)/vantrel-decode --show 1 $(EXAMPLE); \
	fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j2

# The core, the CLI, the headless tests and the fuzz targets built with ASan
# and UBSan (clang), and those tests run on them. The window and its tests
# are left out: they run in the Release build of make test.
# -O1 as the sanitizers advise; line tables are all that their reports need.
SANITIZE_FLAGS := -O1 -gline-tables-only -DNDEBUG
test-sanitize fuzz: export ASAN_OPTIONS ?= detect_leaks=1:strict_string_checks=1:check_initialization_order=1
test-sanitize fuzz: export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1

$(SANITIZE_BUILD)/build.ninja: Makefile | deps-sanitize
	CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$(SANITIZE_FLAGS)" -DVANTREL_SANITIZE=ON -DVANTREL_FUZZ=ON -DVANTREL_GUI=OFF
	@touch $@

test-sanitize: $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j2

# Each fuzz target for FUZZ_SECONDS from the generator's seeds; fails on any finding.
fuzz: $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) --target fuzzers
	fuzz/run.sh $(SANITIZE_BUILD) $(FUZZ_SECONDS)

# The benchmarks are built only on demand, in a folder of their own with them
# turned on: $(BUILD) stays as it is, so a later `make test` builds no benchmark.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BENCH=ON
	cmake --build $(BENCH_BUILD)
	bench/run.sh $(BENCH_BUILD)

# The chart pictures of docs/cli.md, drawn from the example pass without a window
# (in the C locale, so that time labels do not depend on the machine).
CHART_PASS := examples/pass-vantrel.log
charts: build
	LC_ALL=C $(BUILD)/vantrel-decoder --chart 0 --style lines --png docs/chart-history.png $(CHART_PASS)
	LC_ALL=C $(BUILD)/vantrel-decoder --chart 64 --set 3 --group-png docs/chart-wod.png $(CHART_PASS)
	LC_ALL=C $(BUILD)/vantrel-decoder --chart 85 --set 8 --group-png docs/chart-hrd.png $(CHART_PASS)
	LC_ALL=C $(BUILD)/vantrel-decoder --chart 19,20,21,22 --x time --style lines --size 900x340 \
	  --png docs/chart-panel-temps.png --stats examples/pass-vantrel.log > docs/chart-panel-temps.txt

# Every picture of docs/: the charts above and the window's screenshots
# (under a virtual display; tools/docs_screenshots.sh says which).
screenshots: charts
	tools/docs_screenshots.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BENCH_BUILD)
