# Sourced by the build scripts: the compiler cache is shared between clones of
# the repository, so paths are hashed relative to the checkout.
TVL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$TVL_ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
# Parallel jobs of the build and the test run: all cores unless set.
TVL_JOBS="${TVL_JOBS:-$(nproc)}"
