#!/usr/bin/env bash
# Writes the stand-in's sample PDF into OUT_DIR: word-list.pdf, one A4 page
# with a short word list in Helvetica, written by hand (objects and their
# cross-reference table). Run by the build; idempotent.
set -euo pipefail
out="${1:?usage: make-pdf-fixtures.sh OUT_DIR}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# ASCII only, so that its length in characters is its length in bytes.
content='BT /F1 24 Tf 72 770 Td (Movra word list) Tj /F1 14 Tf 0 -40 Td (apple) Tj 0 -24 Td (banana) Tj 0 -24 Td (cake) Tj ET'
objects=(
  '<< /Type /Catalog /Pages 2 0 R >>'
  '<< /Type /Pages /Kids [3 0 R] /Count 1 >>'
  '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>'
  '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>'
  "<< /Length ${#content} >>
stream
${content}
endstream"
)
file="$work/word-list.pdf"
printf '%%PDF-1.4\n' >"$file"
offsets=()
for i in "${!objects[@]}"; do
  offsets+=("$(stat -c %s "$file")")
  printf '%d 0 obj\n%s\nendobj\n' "$((i + 1))" "${objects[$i]}" >>"$file"
done
xref="$(stat -c %s "$file")"
{
  printf 'xref\n0 %d\n0000000000 65535 f \n' "$((${#objects[@]} + 1))"
  for offset in "${offsets[@]}"; do printf '%010d 00000 n \n' "$offset"; done
  printf 'trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n' "$((${#objects[@]} + 1))" "$xref"
} >>"$file"
mv -f "$file" "$out/word-list.pdf"
