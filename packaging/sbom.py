#!/usr/bin/env python3
"""The release's SBOM, an SPDX 2.3 document in JSON.

    sbom.py OUT NAME VERSION DIST [--supplier S] [--homepage URL] [--licence EXPR]
            [--copyright TEXT] [--contains FILE COMPONENTS.json]... [--depends FILE LIST]...

One package for each release file in DIST but OUT (name, version, SHA-256),
under the project's licence; --contains: the components FILE holds from
others (third-party.py's JSON), each a package of its own with its Debian
package's version and its licence; --depends: what FILE needs installed, one
requirement a line (a .deb's Depends, an RPM's requirements). The creation
time is SOURCE_DATE_EPOCH's, and the namespace is made from the files'
checksums, so the same files give the same document.
"""
import argparse
import datetime
import hashlib
import json
import os
import re
import sys
import urllib.parse


def spdx_id(prefix, text, taken):
    base = f"SPDXRef-{prefix}-" + re.sub(r"[^A-Za-z0-9.]+", "-", text.replace("+", "p")).strip("-")
    candidate, n = base, 2
    while candidate in taken:
        candidate, n = f"{base}-{n}", n + 1
    taken.add(candidate)
    return candidate


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def purpose(name):
    return "ARCHIVE" if name.endswith(".zip") else "INSTALL"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("name")
    parser.add_argument("version")
    parser.add_argument("dist")
    parser.add_argument("--supplier", default="NOASSERTION")
    parser.add_argument("--homepage")
    parser.add_argument("--licence", default="NOASSERTION")
    parser.add_argument("--copyright", default="NOASSERTION")
    parser.add_argument("--contains", nargs=2, action="append", default=[], metavar=("FILE", "JSON"))
    parser.add_argument("--depends", nargs=2, action="append", default=[], metavar=("FILE", "LIST"))
    args = parser.parse_args()

    out_name = os.path.basename(args.out)
    files = sorted(f for f in os.listdir(args.dist)
                   if f != out_name and not f.startswith("SHA256SUMS") and os.path.isfile(os.path.join(args.dist, f)))
    for file, _ in args.contains + args.depends:
        if file not in files:
            sys.exit(f"sbom.py: {file} is not in {args.dist}")
    checksums = {f: sha256(os.path.join(args.dist, f)) for f in files}
    # The same files, the same name; other files, another.
    content = hashlib.sha256("".join(f"{checksums[f]}  {f}\n" for f in files).encode()).hexdigest()
    base = (args.homepage or "https://spdx.org/spdxdocs").rstrip("/")
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    created = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")

    taken = set()
    packages, relationships, extracted = [], [], {}
    ids = {}
    for f in files:
        ids[f] = spdx_id("File", f, taken)
        package = {
            "SPDXID": ids[f],
            "name": f,
            "versionInfo": args.version,
            "packageFileName": f,
            "supplier": args.supplier,
            "downloadLocation": "NOASSERTION",
            "filesAnalyzed": False,
            "checksums": [{"algorithm": "SHA256", "checksumValue": checksums[f]}],
            "licenseConcluded": "NOASSERTION",
            "licenseDeclared": args.licence,
            "copyrightText": args.copyright,
            "primaryPackagePurpose": purpose(f),
        }
        if args.homepage:
            package["homepage"] = args.homepage
        packages.append(package)
        relationships.append({"spdxElementId": "SPDXRef-DOCUMENT", "relationshipType": "DESCRIBES",
                              "relatedSpdxElement": ids[f]})

    components = {}  # (name, package, version, architecture) -> SPDX id
    for f, listing in args.contains:
        for c in json.load(open(listing, encoding="utf-8")):
            key = (c["name"], c["package"], c["version"], c["architecture"])
            if key not in components:
                components[key] = spdx_id("Component", f"{c['name']}-{c['package']}", taken)
                purl = "pkg:deb/debian/{}@{}?arch={}".format(
                    urllib.parse.quote(c["package"], safe=""), urllib.parse.quote(c["version"], safe=""),
                    c["architecture"])
                packages.append({
                    "SPDXID": components[key],
                    "name": c["name"],
                    "versionInfo": c["version"],
                    "supplier": "Organization: Debian",
                    "downloadLocation": "NOASSERTION",
                    "filesAnalyzed": False,
                    "sourceInfo": f"Debian's package {c['package']} {c['version']} ({c['architecture']}): "
                                  + ", ".join(c["inputs"]),
                    "licenseConcluded": c["licence"],
                    "licenseDeclared": c["licence"],
                    "copyrightText": "NOASSERTION",
                    "primaryPackagePurpose": "LIBRARY",
                    "externalRefs": [{"referenceCategory": "PACKAGE-MANAGER", "referenceType": "purl",
                                      "referenceLocator": purl}],
                })
                extracted.update(c.get("extracted", {}))
            relationships.append({"spdxElementId": ids[f], "relationshipType": "CONTAINS",
                                  "relatedSpdxElement": components[key]})

    for f, listing in args.depends:
        # An RPM requires a library once for each symbol version: one
        # package for each name.
        requirements = {}
        for requirement in open(listing, encoding="utf-8").read().splitlines():
            if requirement.strip():
                name = re.split(r"\s*\(", requirement.strip(), maxsplit=1)[0]
                requirements.setdefault(name, []).append(requirement.strip())
        for name, requirement in requirements.items():
            requirement = "; ".join(requirement)
            dependency = spdx_id("Requirement", f"{f}-{name}", taken)
            packages.append({
                "SPDXID": dependency,
                "name": name,
                "downloadLocation": "NOASSERTION",
                "filesAnalyzed": False,
                "licenseConcluded": "NOASSERTION",
                "licenseDeclared": "NOASSERTION",
                "copyrightText": "NOASSERTION",
                "comment": f"Installed from the distribution, as {f} requires: {requirement}",
            })
            relationships.append({"spdxElementId": ids[f], "relationshipType": "DEPENDS_ON",
                                  "relatedSpdxElement": dependency})

    document = {
        "spdxVersion": "SPDX-2.3",
        "dataLicense": "CC0-1.0",
        "SPDXID": "SPDXRef-DOCUMENT",
        "name": f"{args.name}-{args.version}",
        "documentNamespace": f"{base}/spdx/{args.name}-{args.version}-{content[:32]}",
        "creationInfo": {
            "created": created,
            "creators": [args.supplier.replace("NOASSERTION", f"Organization: {args.name}"),
                         "Tool: scripts/release"],
        },
        "packages": packages,
        "relationships": relationships,
    }
    if extracted:
        document["hasExtractedLicensingInfos"] = [
            {"licenseId": licence_id, "extractedText": text} for licence_id, text in sorted(extracted.items())]
    with open(args.out, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=2, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
