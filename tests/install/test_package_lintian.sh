# The Debian package as CPack makes it passes lintian: no error, and no warning but the
# one every package made outside Debian's archive gets (its first changelog entry closes
# no bug of Debian's, since none was filed). Overridden tags stay overridden only with
# their reason.
set -euo pipefail
: "${ZELBA_BIN_DIR:?the build folder, set by ctest}"

WORK=$(mktemp -d /tmp/zelba-package.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$ZELBA_BIN_DIR/CPackConfig.cmake" -G DEB -B "$WORK" >"$WORK/cpack.log" 2>&1 \
  || { cat "$WORK/cpack.log" >&2; fail "cpack"; }
package=$(find "$WORK" -maxdepth 1 -name 'zelba_*.deb')
[ -n "$package" ] || fail "cpack made no package"

dpkg-deb -f "$package" Maintainer | grep -Eq '^[^<]+ <[^@]+@[a-z0-9.-]+\.[a-z]+>$' \
  || fail "maintainer: $(dpkg-deb -f "$package" Maintainer)"
lintian --tag-display-limit 0 "$package" >"$WORK/lintian.txt" 2>&1 || true
grep -v 'running with root privileges' "$WORK/lintian.txt" |
  grep -Ev '^W: zelba: initial-upload-closes-no-bugs ' |
  grep -E '^[EW]: ' >"$WORK/problems.txt" || true
[ ! -s "$WORK/problems.txt" ] || fail "lintian: $(cat "$WORK/problems.txt")"
echo ok
