# The files every Linux package installs under /usr, for the package tests.
icons=share/icons/hicolor
package_files=(
  bin/brenvik-quilmera
  share/applications/brenvik-quilmera.desktop
  $icons/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/brenvik-quilmera.png
  $icons/scalable/apps/brenvik-quilmera.svg
  share/metainfo/example.brenvik.quilmera.metainfo.xml
  share/man/man1/brenvik-quilmera.1.gz
)
