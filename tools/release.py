#!/usr/bin/env python3
"""Gathers the release into one folder, with the checksums of its files:

    release.py OUT_DIR --deb DIST_DIR... --zip WINDOWS_DIR --site SITE_DIR

OUT_DIR gets each DIST_DIR's matice_<version>_<arch>.deb, WINDOWS_DIR's
matice-<version>-win64.zip, the page in SITE_DIR as
matice-<version>-web.tar.gz (one folder, matice-<version>-web/, to unpack
where a static web server serves it), and SHA256SUMS, which
`sha256sum -c SHA256SUMS` checks in OUT_DIR. `make release` builds them all
first.

The page's archive holds its files in name order, owned by root, with the
time of SOURCE_DATE_EPOCH (the last commit's, from make), so that one
commit gives the same archive.
"""
import argparse
import glob
import gzip
import hashlib
import io
import os
import shutil
import sys
import tarfile


def project_version(build):
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_PROJECT_VERSION:"):
                return line.split("=", 1)[1].strip()
    raise SystemExit(f"release.py: no project version in {build}/CMakeCache.txt")


def the_one(pattern):
    found = glob.glob(pattern)
    if len(found) != 1:
        raise SystemExit(f"release.py: {len(found)} files match {pattern}, not one")
    return found[0]


def site_archive(site, top, epoch):
    """The bytes of a gzip-compressed tar of the folder `site` below `top`/."""
    raw = io.BytesIO()
    with tarfile.open(fileobj=raw, mode="w", format=tarfile.GNU_FORMAT) as tar:
        paths = [""]
        for folder, folders, files in os.walk(site):
            folders.sort()
            relative = os.path.relpath(folder, site)
            paths += [os.path.normpath(os.path.join(relative, name)) for name in folders + files]
        for path in sorted(paths):
            full = os.path.join(site, path)
            entry = tarfile.TarInfo(os.path.normpath(os.path.join(top, path)))
            entry.mtime, entry.uid, entry.gid, entry.uname, entry.gname = epoch, 0, 0, "root", "root"
            if os.path.isdir(full):
                entry.type, entry.mode = tarfile.DIRTYPE, 0o755
                tar.addfile(entry)
            else:
                entry.size, entry.mode = os.path.getsize(full), 0o644
                with open(full, "rb") as data:
                    tar.addfile(entry, data)
    compressed = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=compressed,
                       mtime=epoch) as out:
        out.write(raw.getvalue())
    return compressed.getvalue()


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("out")
    parser.add_argument("--deb", action="append", required=True)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--site", required=True)
    args = parser.parse_args()

    version = project_version(args.deb[0])
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH") or 0)
    artifacts = [the_one(os.path.join(dist, f"matice_{version}_*.deb")) for dist in args.deb]
    artifacts.append(the_one(os.path.join(args.zip, f"matice-{version}-win64.zip")))
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        raise SystemExit(f"release.py: no page in {args.site}")

    os.makedirs(args.out, exist_ok=True)
    for old in glob.glob(os.path.join(args.out, "matice*")) + [os.path.join(args.out, "SHA256SUMS")]:
        if os.path.isfile(old):
            os.remove(old)
    names = []
    for artifact in artifacts:
        shutil.copyfile(artifact, os.path.join(args.out, os.path.basename(artifact)))
        names.append(os.path.basename(artifact))
    page = f"matice-{version}-web"
    with open(os.path.join(args.out, f"{page}.tar.gz"), "wb") as f:
        f.write(site_archive(args.site, page, epoch))
    names.append(f"{page}.tar.gz")

    with open(os.path.join(args.out, "SHA256SUMS"), "w") as sums:
        for name in sorted(names):
            sums.write(f"{sha256(os.path.join(args.out, name))}  {name}\n")
    for name in sorted(names) + ["SHA256SUMS"]:
        print(os.path.join(args.out, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
