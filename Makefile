# Set-up, build, run and test on a fresh Debian 12 machine.
BUILD ?= build
EXAMPLE ?= examples/pass-vantrel.vantrelbin
DEB_PACKAGES := g++ cmake ninja-build libgtest-dev qt6-base-dev qt6-svg-dev libgl-dev libqcustomplot-dev
# For looking at the window without a desktop: xvfb-run, and import for screenshots.
DEB_PACKAGES += xvfb xauth imagemagick
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test bench charts clean

all: build

# Installs the Debian packages the project needs, only those missing.
deps:
	@missing=""; for p in $(DEB_PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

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

bench: build
	bench/run.sh $(BUILD)

# The README's chart pictures, drawn from the example pass without a window
# (in the C locale, so that time labels do not depend on the machine).
CHART_PASS := examples/pass-vantrel.log
charts: build
	LC_ALL=C $(BUILD)/vantrel-decoder --chart 0 --style lines --png docs/chart-history.png $(CHART_PASS)
	LC_ALL=C $(BUILD)/vantrel-decoder --chart 64 --set 3 --group-png docs/chart-wod.png $(CHART_PASS)
	LC_ALL=C $(BUILD)/vantrel-decoder --chart 85 --set 8 --group-png docs/chart-hrd.png $(CHART_PASS)

clean:
	rm -rf $(BUILD)
