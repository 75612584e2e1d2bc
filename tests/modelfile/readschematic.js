// Reads a schematic with the block game's widely used readers from npm and
// prints, as one line of JSON, what they read: the root's name, the data
// version, the box, the paste offset, the palette, the names and every cell
// that is not air as [x, y, z, block]. Sponge version 2 goes through
// prismarine-schematic, whose own positions count from the paste point;
// version 3 and Litematica through prismarine-nbt, unpacked here.
'use strict'
const fs = require('fs')
const nbt = require('prismarine-nbt')
const { Schematic } = require('prismarine-schematic')

function longOf (pair) {
  return (BigInt.asUintN(32, BigInt(pair[0])) << 32n) | BigInt.asUintN(32, BigInt(pair[1]))
}

async function main () {
  const [file, kind] = process.argv.slice(2)
  const buffer = fs.readFileSync(file)
  const { parsed, type } = await nbt.parse(buffer)
  const root = nbt.simplify(parsed)
  const out = { endian: type, root: parsed.name, blocks: [] }
  if (kind === 'schem') {
    Object.assign(out, {
      version: root.Version, dataVersion: root.DataVersion, size: [root.Width, root.Height, root.Length],
      offset: [root.Metadata.WEOffsetX, root.Metadata.WEOffsetY, root.Metadata.WEOffsetZ],
      palette: Object.keys(root.Palette).sort((a, b) => root.Palette[a] - root.Palette[b]),
      paletteMax: root.PaletteMax, name: root.Metadata.Name, author: root.Metadata.Author
    })
    const schematic = await Schematic.read(buffer)
    const start = schematic.start()
    out.start = [start.x, start.y, start.z]
    await schematic.forEach((block, pos) => {
      if (block.name !== 'air') out.blocks.push([pos.x, pos.y, pos.z, 'minecraft:' + block.name])
    })
  } else if (kind === 'schem3') {
    const s = root.Schematic
    Object.assign(out, {
      keys: Object.keys(root), version: s.Version, dataVersion: s.DataVersion, size: [s.Width, s.Height, s.Length],
      offset: s.Offset, palette: Object.keys(s.Blocks.Palette).sort((a, b) => s.Blocks.Palette[a] - s.Blocks.Palette[b]),
      name: s.Metadata.Name, author: s.Metadata.Author
    })
    const data = s.Blocks.Data.map(b => b & 0xff)
    let at = 0
    for (let i = 0; at < data.length; ++i) {
      let value = 0
      for (let shift = 0; ; shift += 7) {
        const b = data[at++]
        value |= (b & 0x7f) << shift
        if ((b & 0x80) === 0) break
      }
      const x = i % s.Width; const z = Math.floor(i / s.Width) % s.Length; const y = Math.floor(i / (s.Width * s.Length))
      if (out.palette[value] !== 'minecraft:air') out.blocks.push([x, y, z, out.palette[value]])
    }
  } else {
    const names = Object.keys(root.Regions)
    const region = root.Regions[names[0]]
    const size = [region.Size.x, region.Size.y, region.Size.z]
    const palette = region.BlockStatePalette.map(entry => entry.Name)
    Object.assign(out, {
      version: root.Version, dataVersion: root.MinecraftDataVersion, size, regions: names,
      position: [region.Position.x, region.Position.y, region.Position.z], palette,
      name: root.Metadata.Name, author: root.Metadata.Author, metadata: root.Metadata
    })
    const bits = BigInt(Math.max(2, Math.ceil(Math.log2(palette.length))))
    const words = parsed.value.Regions.value[names[0]].value.BlockStates.value.map(longOf)
    out.words = words.length
    const volume = size[0] * size[1] * size[2]
    for (let i = 0; i < volume; ++i) {
      const first = BigInt(i) * bits
      const word = Number(first / 64n); const shift = first % 64n
      let value = words[word] >> shift
      if (shift + bits > 64n) value |= words[word + 1] << (64n - shift)
      value &= (1n << bits) - 1n
      const x = i % size[0]; const z = Math.floor(i / size[0]) % size[2]; const y = Math.floor(i / (size[0] * size[2]))
      if (value !== 0n) out.blocks.push([x, y, z, palette[Number(value)]])
    }
    out.metadata.TimeCreated = String(out.metadata.TimeCreated)
    out.metadata.TimeModified = String(out.metadata.TimeModified)
  }
  process.stdout.write(JSON.stringify(out) + '\n')
}

main().catch(error => { process.stderr.write(String(error && error.stack || error) + '\n'); process.exit(1) })
