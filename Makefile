# The release engine without CMake, for distributed testers whose workers run
#
#     make -j EXE=NAME CXX=g++        (or CC=gcc, CC=clang, CXX=clang++)
#
# at the repository's root and then ./NAME bench. It compiles the sources and flags
# of the CMake release build (CMakeLists.txt) and gives the same bench. Variables
# a worker passes for engines of other kinds, such as EVALFILE, are ignored: this
# engine reads no network file. Objects go to OBJDIR (build-make/ by default).
# GNU make.

EXE ?= tarvel
OBJDIR ?= build-make

ROOT := $(patsubst %/,%,$(dir $(abspath $(lastword $(MAKEFILE_LIST)))))

# A worker that names only the C compiler gets the C++ compiler of its family.
ifeq ($(origin CXX),default)
  ifneq ($(origin CC),default)
    ifneq ($(findstring ++,$(CC)),)
      CXX := $(CC)
    else
      CXX := $(subst clang,clang++,$(subst gcc,g++,$(CC)))
      ifeq ($(CXX),cc)
        CXX := c++
      endif
    endif
  endif
endif

# As CMake's release build: -O2 and link-time optimisation (thin with clang, as
# CMake asks of it), warnings on, C++17 without extensions.
ifneq ($(findstring clang,$(shell $(CXX) --version 2>/dev/null)),)
  LTO := -flto=thin
else
  LTO := -flto=auto -fno-fat-lto-objects
endif
OPTIMISE := -O2 $(LTO)
WARNINGS := -Wall -Wextra
STANDARD := -std=c++17

LAYERS := common position eval search book frontend
SOURCES := $(foreach layer,$(LAYERS),$(wildcard $(ROOT)/src/$(layer)/*.cpp))
OBJECTS := $(patsubst $(ROOT)/src/%.cpp,$(OBJDIR)/%.o,$(SOURCES))

.PHONY: all clean
all: $(EXE)

$(EXE): $(OBJECTS)
	$(CXX) $(OPTIMISE) $(OBJECTS) -o $@

$(OBJDIR)/%.o: $(ROOT)/src/%.cpp
	@mkdir -p $(dir $@)
	$(CXX) $(OPTIMISE) $(WARNINGS) $(STANDARD) -I$(ROOT)/src -MMD -MP -c $< -o $@

clean:
	rm -rf $(OBJDIR) $(EXE)

-include $(OBJECTS:.o=.d)
