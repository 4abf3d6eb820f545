# Sourced by the whole-process benchmarks. make_files COUNT FOLDERS ROOT LIST: empty files
# ROOT/folderF/IMG_NNNNNN.jpg, spread over FOLDERS folders in turn (ROOT made anew), their paths
# one per line in LIST.
make_files() {
  local count=$1 folders=$2 root=$3 list=$4
  rm -rf "$root"
  for ((f = 0; f < folders; f++)); do mkdir -p "$root/folder$f"; done
  awk -v count="$count" -v folders="$folders" -v root="$root" \
    'BEGIN { for (i = 0; i < count; i++) printf "%s/folder%d/IMG_%06d.jpg\n", root, i % folders, i }' >"$list"
  xargs -d '\n' touch <"$list"
}
