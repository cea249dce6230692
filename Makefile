# Thin front door over CMake/Ninja. Everything the build needs is installed by `make deps`.
BUILD_TYPE ?= RelWithDebInfo
# OFF, ON (address and undefined-behaviour sanitizers) or a list for
# -fsanitize=, e.g. thread. A sanitized build gets a folder of its own
# (build-asan for ON, else e.g. build-thread) unless BUILD_DIR is given.
SANITIZE ?= OFF
comma := ,
BUILD_DIR ?= $(if $(filter OFF,$(SANITIZE)),build,$(if $(filter ON,$(SANITIZE)),build-asan,build-$(subst $(comma),-,$(SANITIZE))))
JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local

DEB_PACKAGES := g++ cmake ninja-build make pkg-config \
	googletest libgtest-dev libgmock-dev libbenchmark-dev \
	qt6-base-dev qt6-svg-dev libgl-dev \
	libboost-dev libcrypto++-dev \
	libshp-dev libtiff-dev libjpeg-dev zlib1g-dev \
	libfreexl-dev libzip-dev libxlsxwriter-dev \
	libwmf-dev libemf2svg-dev fonts-urw-base35 \
	qt6-l10n-tools qt6-tools-dev qt6-translations-l10n \
	gdal-bin python3-ezdxf python3-pil \
	fonts-liberation2 fonts-dejavu-core

SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

.PHONY: all deps configure build run test bench examples install clean

all: build

deps:
	@missing=""; \
	for p in $(DEB_PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBRIVANTO_SANITIZE=$(SANITIZE)

# A folder configured with other sanitizers is configured again, so that
# SANITIZE is never ignored.
configure: $(BUILD_DIR)/build.ninja
	@cached=$$(sed -n 's/^BRIVANTO_SANITIZE:[A-Z]*=//p' $(BUILD_DIR)/CMakeCache.txt); \
	if [ "$$cached" != "$(SANITIZE)" ]; then \
	  cmake -S . -B $(BUILD_DIR) -DBRIVANTO_SANITIZE=$(SANITIZE); \
	fi

build: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program, what it starts or loads beside it (libtrivadel.so, the .xls
# reader, the metafile helper; the languages are built into it) and the
# manual: no test or benchmark program is built before the window opens.
run: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target brivanto manual
	$(BUILD_DIR)/bin/brivanto $(ARGS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Installs the program, its library, the helper programs, the manual, the
# example projects and the desktop entry with its icon under PREFIX. The
# programs are stripped: the build's own keep their debug data, which is
# most of their size.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

# Rewrites the example projects in examples/ from the data sets in tests/data/field.
examples: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target examples

bench: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@for b in $(BUILD_DIR)/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; \
	done

clean:
	rm -rf $(BUILD_DIR)
