// The .NET side of the save interop checks, driven by the tests and by bench/mono_ratio.sh.
//   SaveTool encode      stdin: SaveInfo records as member=value lines, a blank line after each;
//                        stdout: one stored value (Base64 of the whole buffer) per record
//   SaveTool decode      stdin: one stored value per line; stdout: member=value lines and a
//                        blank line per record
//   SaveTool bench N     stdin: one record; five rounds of encoding and decoding it N times
//                        each; prints the fastest round as "encode_ns=<per op> decode_ns=<per op>"
// A DateTime is given and printed as its raw 64-bit value (DateTime.ToBinary for Utc and
// Unspecified kinds).
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

static class SaveTool
{
    static SaveInfo Parse(List<string> lines)
    {
        var s = new SaveInfo();
        foreach (var line in lines)
        {
            if (line.StartsWith("#")) continue;
            int eq = line.IndexOf('=');
            FieldInfo f = typeof(SaveInfo).GetField(line.Substring(0, eq));
            string v = line.Substring(eq + 1);
            if (f.FieldType == typeof(bool)) f.SetValue(s, v == "true");
            else if (f.FieldType == typeof(int)) f.SetValue(s, int.Parse(v));
            else f.SetValue(s, DateTime.FromBinary((long)ulong.Parse(v)));
        }
        return s;
    }

    static string Format(SaveInfo s)
    {
        var sb = new System.Text.StringBuilder();
        foreach (FieldInfo f in typeof(SaveInfo).GetFields())
        {
            object v = f.GetValue(s);
            string text = v is bool ? ((bool)v ? "true" : "false")
                        : v is int ? ((int)v).ToString()
                        : ((ulong)((DateTime)v).ToBinary()).ToString();
            sb.Append(f.Name).Append('=').Append(text).Append('\n');
        }
        return sb.ToString();
    }

    static string Encode(SaveInfo s)
    {
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, s);
        return Convert.ToBase64String(ms.GetBuffer());
    }

    static SaveInfo Decode(string text)
    {
        var ms = new MemoryStream(Convert.FromBase64String(text));
        return (SaveInfo)new BinaryFormatter().Deserialize(ms);
    }

    static List<List<string>> Records()
    {
        var all = new List<List<string>>();
        var cur = new List<string>();
        string line;
        while ((line = Console.In.ReadLine()) != null)
        {
            line = line.Trim();
            if (line.Length == 0) { if (cur.Count > 0) all.Add(cur); cur = new List<string>(); }
            else cur.Add(line);
        }
        if (cur.Count > 0) all.Add(cur);
        return all;
    }

    static int Main(string[] args)
    {
        Console.Out.NewLine = "\n";
        if (args.Length >= 1 && args[0] == "encode")
        {
            foreach (var r in Records()) Console.WriteLine(Encode(Parse(r)));
            return 0;
        }
        if (args.Length >= 1 && args[0] == "decode")
        {
            string line;
            while ((line = Console.In.ReadLine()) != null)
            {
                if (line.Trim().Length == 0) continue;
                Console.Write(Format(Decode(line.Trim())));
                Console.WriteLine();
            }
            return 0;
        }
        if (args.Length >= 2 && args[0] == "bench")
        {
            int n = int.Parse(args[1]);
            SaveInfo s = Parse(Records()[0]);
            string text = Encode(s);
            for (int i = 0; i < n / 10 + 1; ++i) Decode(Encode(s));  // warm up the JIT
            double enc = double.MaxValue, dec = double.MaxValue;
            for (int round = 0; round < 5; ++round)
            {
                var sw = Stopwatch.StartNew();
                for (int i = 0; i < n; ++i) text = Encode(s);
                enc = Math.Min(enc, sw.Elapsed.TotalMilliseconds * 1e6 / n);
                sw.Restart();
                for (int i = 0; i < n; ++i) s = Decode(text);
                dec = Math.Min(dec, sw.Elapsed.TotalMilliseconds * 1e6 / n);
            }
            Console.WriteLine("encode_ns=" + enc.ToString("F0") + " decode_ns=" + dec.ToString("F0"));
            return 0;
        }
        Console.Error.WriteLine("usage: SaveTool encode|decode|bench N");
        return 2;
    }
}
