# cmake --install lays out the programs, help, demo, desktop entries, the archive's type,
# icons, AppStream data, manual pages and the copyright file, and each passes the tool a desktop checks it with.
set -euo pipefail
: "${ZELBA_BIN_DIR:?the build folder, set by ctest}"

WORK=$(mktemp -d /tmp/zelba-install.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

dest=$WORK/dest
prefix=/usr
DESTDIR=$dest cmake --install "$ZELBA_BIN_DIR" --prefix "$prefix" >"$WORK/install.log" \
  || { cat "$WORK/install.log" >&2; fail "cmake --install"; }
root=$dest$prefix
share=$root/share

expected=(
  bin/zelbamaker bin/zelba bin/zlb
  share/zelba/demo/ZELBA.ZLB
  share/zelba/help/web/index.htm share/zelba/help/web/zelbamaker.htm
  share/zelba/help/de/web/index.htm share/zelba/help/de/web/zelbamaker.htm
  share/applications/org.zelba.ZelbaMaker.desktop share/applications/org.zelba.Zelba.desktop
  share/mime/packages/zelba-show.xml
  share/metainfo/org.zelba.ZelbaMaker.metainfo.xml
  share/man/man1/zelba.1.gz share/man/man1/zelbamaker.1.gz share/man/man1/zlb.1.gz
)
for icon in apps/org.zelba.ZelbaMaker apps/org.zelba.Zelba mimetypes/application-x-zelba-show; do
  expected+=("share/icons/hicolor/scalable/$icon.svg")
  for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/$icon.png")
  done
done
for file in "${expected[@]}"; do
  [ -s "$root/$file" ] || fail "not installed: $file"
done
for program in zelbamaker zelba zlb; do
  [ -x "$root/bin/$program" ] || fail "$program is not executable"
done

# The portable player: the program with its run path into zelba-lib/, which holds the Qt
# plugins loaded by name, SDL_mixer loaded at run time and the MIDI sound font; Qt, SDL
# and the codecs resolve inside the folder, the desktop's own libraries outside it.
portable=$root/lib/zelba/portable
for file in zelba zelba-lib/plugins/platforms/libqxcb.so zelba-lib/plugins/imageformats/libqjpeg.so \
    zelba-lib/plugins/imageformats/libqgif.so zelba-lib/plugins/imageformats/libqwebp.so \
    zelba-lib/libSDL2_mixer-2.0.so.0 zelba-lib/gm.sf2; do
  [ -s "$portable/$file" ] || fail "the portable player lacks $file"
done
[ -x "$portable/zelba" ] || fail "the portable player is not executable"
[ "$(patchelf --print-rpath "$portable/zelba")" = '$ORIGIN/zelba-lib' ] || fail "the portable player's run path"
for file in "$portable/zelba" "$portable"/zelba-lib/libSDL2_mixer-2.0.so.0 "$portable"/zelba-lib/plugins/*/*.so; do
  ldd "$file" >"$WORK/ldd" || fail "ldd $file"
  ! grep -q "not found" "$WORK/ldd" || fail "$file: $(grep 'not found' "$WORK/ldd")"
  while read -r name _ path _; do
    case $name in
      libQt6*|libSDL2*|libicu*|libfluidsynth*|libjpeg*|libwebp*|libpng*|libsndfile*|libvorbis*|libmpg123*)
        [[ $path == "$portable/zelba-lib/"* ]] || fail "$file takes $name from $path" ;;
      libc.so*|libX11.so*|libxcb.so*|libfontconfig*|libfreetype*|libGL*|libglib-2.0*|libasound*)
        [[ $path != "$portable/"* ]] || fail "$name, which every desktop has, is bundled" ;;
    esac
  done <"$WORK/ldd"
done

# The copyright file names every file the portable player carries: a library the bundle
# gains must have its licence stated before the package ships it.
copyright=$share/doc/zelba/copyright
[ -s "$copyright" ] || fail "no copyright file"
zcat "$share/doc/zelba/changelog.Debian.gz" | head -1 | grep -q "^zelba (" || fail "no changelog.Debian.gz"
mapfile -t patterns < <(awk '/^Files:/ {sub(/^Files: */, ""); files = 1; print; next}
  files && /^ / {sub(/^ +/, ""); print; next} {files = 0}' "$copyright" | grep -vx '\*')
[ ${#patterns[@]} -gt 0 ] || fail "the copyright file names no bundled files"
while IFS= read -r bundled; do
  path=${bundled#"$dest/"}
  # A sanitizer build's player brings the sanitizers' run times, which no package ships.
  [[ $path =~ /lib(a|ub|t)san\.so ]] && continue
  covered=""
  for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2053  # the pattern is a glob on purpose
    [[ $path == $pattern ]] && { covered=1; break; }
  done
  [ -n "$covered" ] || fail "the copyright file does not name $path"
done < <(find "$portable/zelba-lib" -type f)

# A PNG icon has the size its folder names.
for png in "$share"/icons/hicolor/*x*/*/*.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  actual=$(identify -format '%wx%h' "$png")
  [ "$actual" = "$size" ] || fail "$png is $actual, not $size"
done

# --help and --version answer with no display at all and end with status 0.
for program in zelbamaker zelba zlb; do
  for switch in --help --version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 \
      "$root/bin/$program" "$switch" 2>"$WORK/err") || fail "$program $switch: status $?"
    [ -n "$out" ] || fail "$program $switch printed nothing"
    [ ! -s "$WORK/err" ] || fail "$program $switch wrote to stderr: $(cat "$WORK/err")"
  done
  version=$(env -u DISPLAY "$root/bin/$program" --version)
  [[ $version =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program --version: $version"
  zcat "$share/man/man1/$program.1.gz" | grep -q "^\.TH ${program^^} 1 .*${version#* }" \
    || fail "the manual page of $program does not carry version ${version#* }"
done
env -u DISPLAY "$root/bin/zelba" --help | grep -q -- --fullscreen || fail "zelba --help omits --fullscreen"

# The installed demo is a show zlb accepts.
"$root/bin/zlb" check "$share/zelba/demo/ZELBA.ZLB" >/dev/null || fail "zlb check of the demo"

desktop-file-validate "$share"/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/org.zelba.ZelbaMaker.metainfo.xml" \
  || fail "appstreamcli validate"
xmllint --noout "$share/mime/packages/zelba-show.xml" || fail "the type's XML"
for svg in "$share"/icons/hicolor/scalable/*/*.svg; do
  xmllint --noout "$svg" || fail "$svg"
done

# The type database made from the installed file knows an archive by its name and, renamed,
# by its first bytes; the player is the type's default, the editor is offered too.
update-mime-database "$share/mime"
update-desktop-database "$share/applications"
export XDG_DATA_DIRS=$share XDG_DATA_HOME=$WORK/home-data XDG_CONFIG_HOME=$WORK/home-config
export XDG_CONFIG_DIRS=$WORK/no-config HOME=$WORK/home
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
mkdir -p "$HOME"
cp "$share/zelba/demo/ZELBA.ZLB" "$WORK/show.zlb"
cp "$share/zelba/demo/ZELBA.ZLB" "$WORK/renamed.dat"
printf 'not an archive' >"$WORK/other.dat"
content_type() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
[ "$(content_type "$WORK/show.zlb")" = application/x-zelba-show ] || fail "*.zlb is not the show type"
[ "$(content_type "$WORK/renamed.dat")" = application/x-zelba-show ] || fail "a renamed archive is not known"
[ "$(content_type "$WORK/other.dat")" != application/x-zelba-show ] || fail "any file is taken for a show"
# xdg-mime asks the desktop's own tools (on GNOME gio); without a desktop it asks file(1)
# for a file's type, which knows no shared-mime-info type, so that case is left out.
[ "$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$WORK/renamed.dat")" = application/x-zelba-show ] \
  || fail "xdg-mime filetype"
for desktop in "" GNOME; do
  default=$(XDG_CURRENT_DESKTOP=$desktop xdg-mime query default application/x-zelba-show)
  [ "$default" = org.zelba.Zelba.desktop ] || fail "the player is not the default (${desktop:-no desktop}): $default"
done
grep -q '^application/x-zelba-show=.*org.zelba.ZelbaMaker.desktop' "$share/applications/mimeinfo.cache" \
  || fail "the editor is not offered for shows"
echo "installed layout ok"
